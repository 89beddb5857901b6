// The banner and rewarded-video calls of the screens around a case, safe in a
// scene without the mediation manager (fixture scenes, other builds). Rectangles
// and the interstitial pacing go through AdPlacement, the trap through TrapSequence.
#pragma once
#include <functional>

class FlowAds {
 public:
  static void HideBanner();
  // GameManager.ShowBanner: the only way a screen brings the banner back.
  static void ShowBanner();
  // GameManager.HideRectangle: every normal rectangle.
  static void HideRectangle();

  // What a completed video does (MaxAdManager.RewardCallback), whether one is
  // ready, and showing it.
  static void SetRewardedCallback(std::function<void()> onCompleted);
  static bool IsRewardedReady();
  static void ShowRewarded();
};

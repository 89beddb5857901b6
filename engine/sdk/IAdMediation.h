// engine/sdk: the ad mediation service (MAX-like) as the game sees it: an
// interstitial unit, a rewarded unit and a banner, each by unit id. Every event
// reaches the game on the main thread, during a tick, never inside the call.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/sdk/AdTypes.h"

namespace eng {

struct AdReward {
  std::string label = "reward";
  int amount = 1;
};

// Handlers of one full-screen format; any may be left empty.
struct FullscreenAdEvents {
  std::function<void(const std::string& unitId)> loaded;
  std::function<void(const std::string& unitId, int errorCode)> loadFailed;
  std::function<void(const std::string& unitId, int errorCode)> displayFailed;
  std::function<void(const std::string& unitId)> displayed;
  std::function<void(const std::string& unitId)> clicked;
  std::function<void(const std::string& unitId)> hidden;
  // Rewarded only: the video was watched to the end.
  std::function<void(const std::string& unitId, const AdReward& reward)> rewardReceived;
};

struct BannerEvents {
  std::function<void(const std::string& unitId)> loaded;
  std::function<void(const std::string& unitId, int errorCode)> loadFailed;
  std::function<void(const std::string& unitId)> clicked;
};

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  // Starts the service; onInitialized runs once it is ready. Loads asked for
  // before then fail with AdError::kNotInitialized.
  virtual void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;

  virtual void SetInterstitialEvents(FullscreenAdEvents events) = 0;
  virtual void LoadInterstitial(const std::string& unitId) = 0;
  virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
  // Shows the loaded ad over everything; a show that cannot happen reports
  // displayFailed (kNotReady, kAlreadyShowing). Closing it reports hidden.
  virtual void ShowInterstitial(const std::string& unitId) = 0;

  virtual void SetRewardedEvents(FullscreenAdEvents events) = 0;
  virtual void LoadRewardedAd(const std::string& unitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
  // As ShowInterstitial; rewardReceived comes only when the video ran to its end,
  // hidden comes when it is closed (early or not).
  virtual void ShowRewardedAd(const std::string& unitId) = 0;

  // The banner loads as soon as it is created (and the service is initialised),
  // and is on screen only while it is loaded and shown.
  virtual void SetBannerEvents(BannerEvents events) = 0;
  virtual void CreateBanner(const std::string& unitId, AdViewPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unitId, Color color) = 0;
  virtual void ShowBanner(const std::string& unitId) = 0;
  virtual void HideBanner(const std::string& unitId) = 0;
  virtual void DestroyBanner(const std::string& unitId) = 0;

  // The service's own debugging screen.
  virtual void ShowMediationDebugger() = 0;

  // What is on screen now (tests, debug overlays).
  virtual bool IsShowingFullscreen() const = 0;
  virtual bool IsBannerOnScreen(const std::string& unitId) const = 0;
};

}  // namespace eng

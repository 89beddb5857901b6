// The mediation (MAX-like) manager for the three full-width formats: the
// interstitial between screens, the rewarded video that unlocks a hint or an
// answer, and the banner along the bottom edge. It starts the service once, keeps
// one interstitial and one rewarded video loaded (a failed load tries again 3 s
// later, for as long as loads fail), pauses "bgk_music" while a full-screen ad
// covers the game and runs RewardCallback only when a video was watched to its end.
// When an interstitial is due is the pacing rule of AdPlacement::PaceInterstitial.
#pragma once
#include <functional>
#include <string>

#include "ads/AliveToken.h"
#include "core/Singleton.h"

class MaxAdManager : public Singleton<MaxAdManager> {
 public:
  static constexpr float kRetryDelay = 3.0f;
  static constexpr float kResumeHideDelay = 0.5f;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // Shows a loaded interstitial over the screen the caller has just opened; without
  // one logs "Ad not ready" and does nothing. Not queued before the service is up.
  void ShowInterstitial();
  // As ShowInterstitial for the rewarded unit. Set RewardCallback first.
  void ShowRewardedAd();
  bool IsRewardedMovieReady() const;
  // Shows the banner only while ShownBanner is set (screens go through
  // GameManager::ShowBanner, which sets it first).
  void ShowBanner();
  // Clears ShownBanner and hides the banner.
  void HideBanner();
  void LoadInterstitial();
  void LoadRewardedAd();
  // The service's own debugging screen (GameManager opens it when OnMaxDebugMode is set).
  void ShowMediationDebugger();

  // The mediation service's events (registered at initialisation).
  void OnSdkInitializedEvent();
  void OnBannerAdLoadedEvent(const std::string& adUnitId);
  void OnBannerAdLoadFailedEvent(const std::string& adUnitId, int errorCode);
  void OnInterstitialLoadedEvent(const std::string& adUnitId);
  void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnInterstitialDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
  void OnRewardedAdClickedEvent(const std::string& adUnitId);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId);

  // From AdvertisementData at wake-up (MAX_SDK_KEY and the MAX_* ids of IOS and ANDROID).
  std::string MaxSdkKey;
  std::string BannerAdUnitId, InterstitialAdUnitId, RewardedAdUnitId;
  std::string AOSBannerAdUnitId, AOSInterstitialAdUnitId, AOSRewardedAdUnitId;
  bool ShownBanner = false;
  // Run when the player has earned a reward; not cleared after it runs.
  std::function<void()> RewardCallback;
  // Settable by screens; nothing here runs it.
  std::function<void()> ResumeCallback;

  // The ids of the platform the build stands in for.
  const std::string& BannerUnit() const;
  const std::string& InterstitialUnit() const;
  const std::string& RewardedUnit() const;
  bool IsInitialized() const { return _initialized; }

 private:
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void PauseMusic();
  void ResumeMusic();
  void ResumeMusicUnlessCovered();

  bool _initialized = false;
  bool _bannerCreated = false;
  AliveToken _alive;
};

// engine/sdk: the desktop mediation service. Loads take the simulated time and
// fill or fail as AdSimulation.json says; interstitials and rewarded videos are
// drawn full screen in the System layer ("AdInterstitial", "AdRewarded") with the
// close control btn_ad_close; the rewarded video counts down ("報酬まで 5") and
// grants the reward only at the end; banners ("AdBanner_<unit>") sit on the
// bottom edge while loaded and shown.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/IAdMediation.h"
#include "engine/sdk/LoadSimulator.h"
#include "engine/sdk/SdkHost.h"

namespace eng {

class DesktopAdMediation : public IAdMediation {
 public:
  static constexpr const char* kInterstitialName = "AdInterstitial";
  static constexpr const char* kRewardedName = "AdRewarded";
  static constexpr const char* kDebuggerName = "MediationDebugger";

  DesktopAdMediation(SdkHost host, const AdSimulationSettings& settings, uint32_t seed);
  ~DesktopAdMediation() override;

  void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) override;
  bool IsInitialized() const override { return _initialized; }

  void SetInterstitialEvents(FullscreenAdEvents events) override { _interstitialEvents = std::move(events); }
  void LoadInterstitial(const std::string& unitId) override { Load(false, unitId); }
  bool IsInterstitialReady(const std::string& unitId) const override { return IsReady(false, unitId); }
  void ShowInterstitial(const std::string& unitId) override { Show(false, unitId); }

  void SetRewardedEvents(FullscreenAdEvents events) override { _rewardedEvents = std::move(events); }
  void LoadRewardedAd(const std::string& unitId) override { Load(true, unitId); }
  bool IsRewardedAdReady(const std::string& unitId) const override { return IsReady(true, unitId); }
  void ShowRewardedAd(const std::string& unitId) override { Show(true, unitId); }

  void SetBannerEvents(BannerEvents events) override { _bannerEvents = std::move(events); }
  void CreateBanner(const std::string& unitId, AdViewPosition position) override;
  void SetBannerBackgroundColor(const std::string& unitId, Color color) override;
  void ShowBanner(const std::string& unitId) override;
  void HideBanner(const std::string& unitId) override;
  void DestroyBanner(const std::string& unitId) override;

  void ShowMediationDebugger() override;

  bool IsShowingFullscreen() const override { return _showing != nullptr; }
  bool IsBannerOnScreen(const std::string& unitId) const override;
  // Seconds left before the reward of the rewarded video on screen (-1: none).
  int rewardCountdown() const;

 private:
  enum class LoadState { Idle, Loading, Ready };
  struct FullscreenUnit {
    std::string unitId;
    bool rewarded = false;
    LoadState state = LoadState::Idle;
    int served = 0;  // ads delivered so far, shown in the creative
  };
  struct Showing {
    FullscreenUnit* unit = nullptr;
    int countdown = 0;
    bool rewardGranted = false;
  };
  struct Banner {
    std::string unitId;
    AdViewPosition position = AdViewPosition::BottomCenter;
    Color background{0, 0, 0, 1};
    bool wanted = false;
    bool loaded = false;
    bool loading = false;
    int served = 0;
  };

  FullscreenUnit& Unit(bool rewarded, const std::string& unitId);
  const FullscreenUnit* FindUnit(bool rewarded, const std::string& unitId) const;
  FullscreenAdEvents& Events(bool rewarded) { return rewarded ? _rewardedEvents : _interstitialEvents; }
  void Load(bool rewarded, const std::string& unitId);
  bool IsReady(bool rewarded, const std::string& unitId) const;
  void Show(bool rewarded, const std::string& unitId);
  void DrawFullscreen();
  void CountDown();
  void Click();
  void Close();

  void LoadBanner(Banner& banner);
  void RetryBanner(const std::string& unitId, float delay);
  void DrawBanner(const Banner& banner);
  Banner* FindBanner(const std::string& unitId, const char* call);

  SdkHost _host;
  const AdSimulationSettings& _settings;
  LoadSimulator _simulator;
  std::string _sdkKey;
  bool _initializing = false;
  bool _initialized = false;
  FullscreenAdEvents _interstitialEvents, _rewardedEvents;
  BannerEvents _bannerEvents;
  std::map<std::string, std::unique_ptr<FullscreenUnit>> _interstitials, _rewardedUnits;
  std::map<std::string, std::unique_ptr<Banner>> _banners;
  std::unique_ptr<Showing> _showing;
};

}  // namespace eng

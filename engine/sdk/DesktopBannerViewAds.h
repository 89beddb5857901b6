// engine/sdk: the desktop banner-view service. Each view is drawn in the System
// layer as "AdMobView_<id>" while it is shown and holds an ad; loads take the
// simulated time and fill or fail as AdSimulation.json's "admob" section says.
#pragma once
#include <map>
#include <memory>

#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/IBannerViewAds.h"
#include "engine/sdk/LoadSimulator.h"
#include "engine/sdk/SdkHost.h"

namespace eng {

class DesktopBannerViewAds : public IBannerViewAds {
 public:
  DesktopBannerViewAds(SdkHost host, const AdSimulationSettings& settings, uint32_t seed);
  ~DesktopBannerViewAds() override;

  AdViewId CreateView(const std::string& unitId, AdSize size, AdViewPosition position, Vec2 offset) override;
  void SetEvents(AdViewId view, BannerViewEvents events) override;
  void Load(AdViewId view) override;
  void Show(AdViewId view) override;
  void Hide(AdViewId view) override;
  void Destroy(AdViewId view) override;
  bool Exists(AdViewId view) const override { return _views.count(view) > 0; }
  bool IsOnScreen(AdViewId view) const override;
  std::string testUnitId() const override { return _settings.admobTestUnitId; }

  static std::string ObjectName(AdViewId view) { return "AdMobView_" + std::to_string(view); }

 private:
  struct View {
    AdViewId id = 0;
    std::string unitId;
    AdSize size;
    AdViewPosition position = AdViewPosition::BottomCenter;
    Vec2 offset;
    BannerViewEvents events;
    bool shown = false;
    bool loaded = false;
    int served = 0;
  };
  View* Find(AdViewId view, const char* call);
  void Draw(const View& view);
  void Click(AdViewId view);

  SdkHost _host;
  const AdSimulationSettings& _settings;
  LoadSimulator _simulator;
  std::map<AdViewId, std::unique_ptr<View>> _views;
  AdViewId _nextId = 1;
};

}  // namespace eng

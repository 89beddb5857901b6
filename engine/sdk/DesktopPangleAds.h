// engine/sdk: the desktop Pangle-like service. A shown ad is drawn in the System
// layer as "PangleExpress_<id>" with its dislike control btn_dislike; tapping it
// opens "dislike_reasons" with the controls reason_0, reason_1, reason_2.
#pragma once
#include <map>
#include <memory>

#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/IPangleAds.h"
#include "engine/sdk/LoadSimulator.h"
#include "engine/sdk/SdkHost.h"

namespace eng {

class DesktopPangleAds : public IPangleAds {
 public:
  DesktopPangleAds(SdkHost host, const AdSimulationSettings& settings, uint32_t seed);
  ~DesktopPangleAds() override;

  void LoadExpressBanner(const PangleAdRequest& request, PangleLoadEvents events) override;
  void SetSlideInterval(AdViewId ad, int milliseconds) override;
  void Show(AdViewId ad, AdViewPosition position, PangleInteraction interaction) override;
  void Hide(AdViewId ad) override;
  void Destroy(AdViewId ad) override;
  bool Exists(AdViewId ad) const override { return _ads.count(ad) > 0; }
  bool IsOnScreen(AdViewId ad) const override;

  static std::string ObjectName(AdViewId ad) { return "PangleExpress_" + std::to_string(ad); }

 private:
  struct Ad {
    AdViewId id = 0;
    PangleAdRequest request;
    PangleInteraction interaction;
    AdViewPosition position = AdViewPosition::BottomCenter;
    int slideMs = 0;
    bool shown = false;
    int creative = 1;
  };
  Ad* Find(AdViewId ad, const char* call);
  void Draw(const Ad& ad);
  void ScheduleSlide(Ad& ad);
  void OpenDislike(AdViewId ad);
  void Dislike(AdViewId ad, int reason);

  SdkHost _host;
  const AdSimulationSettings& _settings;
  LoadSimulator _simulator;
  std::map<AdViewId, std::unique_ptr<Ad>> _ads;
  AdViewId _nextId = 1;
};

}  // namespace eng

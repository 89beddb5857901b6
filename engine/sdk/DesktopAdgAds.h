// engine/sdk: the desktop ADG-like service. A view is drawn in the System layer
// as "AdgView_<id>" while it is shown and holds an ad, placed by its alignment
// and margins (each margin pushes the view away from its edge; a negative one
// pushes it past the edge). Loads behave as AdSimulation.json's "adg" section says;
// after "errorLimit" failures in a row the view reports exceedErrorLimit instead.
#pragma once
#include <map>
#include <memory>

#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/IAdgAds.h"
#include "engine/sdk/LoadSimulator.h"
#include "engine/sdk/SdkHost.h"

namespace eng {

class DesktopAdgAds : public IAdgAds {
 public:
  DesktopAdgAds(SdkHost host, const AdSimulationSettings& settings, uint32_t seed);
  ~DesktopAdgAds() override;

  AdViewId Configure(AdgViewConfig config, AdgEvents events) override;
  void InitView(AdViewId view) override;
  void Load(AdViewId view) override;
  void Show(AdViewId view) override;
  void Hide(AdViewId view) override;
  void Pause(AdViewId view) override;
  void Resume(AdViewId view) override;
  void SetPosition(AdViewId view, const std::string& horizontal, const std::string& vertical) override;
  void SetEasyPositioning(AdViewId view, bool on) override;
  void Destroy(AdViewId view) override;
  bool IsOnScreen(AdViewId view) const override;
  bool IsPaused(AdViewId view) const override;

  static std::string ObjectName(AdViewId view) { return "AdgView_" + std::to_string(view); }
  // Where the view's centre lies, in canvas units from the canvas centre.
  static Vec2 CanvasCentre(const AdgViewConfig& config, Vec2 viewSize, Vec2 canvasSize, float unitsPerPoint);
  static AdSize SizeOf(const std::string& adType);

 private:
  struct View {
    AdViewId id = 0;
    AdgViewConfig config;
    AdgEvents events;
    bool initialised = false;
    bool shown = false;
    bool loaded = false;
    bool paused = false;
    bool easyPositioning = false;
    int failuresInARow = 0;
    int served = 0;
  };
  View* Find(AdViewId view, const char* call);
  void Draw(const View& view);
  std::string LocationId(const View& view) const;

  SdkHost _host;
  const AdSimulationSettings& _settings;
  LoadSimulator _simulator;
  std::map<AdViewId, std::unique_ptr<View>> _views;
  AdViewId _nextId = 1;
};

}  // namespace eng

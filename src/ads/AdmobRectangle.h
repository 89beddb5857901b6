// The body of the one-view AdMob rectangle managers (RectangleManager2nd and
// RectangleManager3rd): one 300 x 250 view at the bottom centre of the screen,
// loaded and kept hidden so a screen can show it at once. A failed load sets the
// unit up again 30 s later, once per failure. The units differ only in their
// ordinal ("2nd", "3rd") and the settings field their ids come from.
// RequestView is the view request shared with RectangleManager's three views.
#pragma once
#include <string>

#include "ads/AliveToken.h"
#include "engine/sdk/IBannerViewAds.h"

namespace eng {
class Component;
}

class AdmobRectangle {
 public:
  struct Unit {
    const char* ordinal;  // "2nd", "3rd": named in the log lines
    int settingsIndex;    // 2, 3: ADMOB_RECTANGLE_2, ADMOB_RECTANGLE_3
  };
  static constexpr float kRetryDelay = 30.0f;

  virtual ~AdmobRectangle();

  // Destroys the current view, if any, and requests a new one.
  void Setup();
  // Shows the view once it has loaded.
  void ShowRectangle();
  // If loaded: hides the view and loads a fresh ad into it.
  void HideRectangle();
  void ReloadRectangle();

  std::string iOSAdUnitId;
  std::string AndroidAdUnitId;
  bool isLoaded = false;

  const std::string& UnitId() const;
  bool HasView() const { return _rectangleView != 0; }
  bool IsShowing() const;  // tests, debug

  // A medium-rectangle view for unitId at the bottom centre, with its handlers,
  // loading an empty request and hidden at once. 0 when there is no service.
  static eng::AdViewId RequestView(const std::string& unitId, eng::BannerViewEvents events);
  // Writes the root canvas's measures to the debug log (nothing moves the view).
  static void LogCanvasMeasures(eng::Component& self);

 protected:
  AdmobRectangle(eng::Component& self, Unit unit);
  void TakeIdsFromSettings();
  void ReleaseView();

 private:
  void HandleAdLoaded();
  void HandleFailedToReceiveAd(const std::string& message);

  eng::Component& _self;
  Unit _unit;
  eng::AdViewId _rectangleView = 0;
  AliveToken _alive;
};

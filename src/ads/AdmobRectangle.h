// The body of the one-view AdMob rectangle managers: RectangleManager2nd and
// RectangleManager3rd, and through AdmobTrapRectangle the three trap units. One
// 300 x 250 view, loaded and kept hidden so a screen can show it at once. The units
// differ in their ordinal ("1st", "2nd", "3rd"), the settings field their ids come
// from, where the view sits (the normal ones at the bottom centre, the trap ones in
// the middle of the screen), whether the debug switch gives them the published test
// ids, whether a failed load sets the unit up again 30 s later, and the words of
// their log lines.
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
    const char* ordinal;            // "1st", "2nd", "3rd": named in the log lines
    int settingsIndex;              // 1, 2, 3: ADMOB_RECTANGLE, ADMOB_RECTANGLE_2, _3
    bool debugIds = false;          // IsAdmobDebugMode switches to the test ids
    bool retryAfterFailure = true;  // Setup() again 30 s after a failed load
  };
  // What a unit writes to the log; the normal and the trap units word it apart.
  struct Lines {
    std::string iosId, androidId;            // each followed by the id
    std::string iosDebugId, androidDebugId;  // each followed by the test id
    std::string setup, show, hide, loaded;
    std::string failed;  // followed by the service's message
    std::string opened, closed, leavingApplication;
  };

  static constexpr float kRetryDelay = 30.0f;

  virtual ~AdmobRectangle();

  // Destroys the current view, if any, and requests a new one.
  void Setup();
  // Shows the view once it has loaded.
  virtual void ShowRectangle();
  // Hides the view; if loaded, also loads a fresh ad into it.
  void HideRectangle();
  void ReloadRectangle();

  std::string iOSAdUnitId;
  std::string AndroidAdUnitId;
  bool isLoaded = false;

  // The id requests use on the platform the game runs as.
  const std::string& UnitId() const;
  bool HasView() const { return _rectangleView != 0; }
  bool IsShowing() const;  // tests, debug

  // A medium-rectangle view for unitId at `position`, with its handlers, loading an
  // empty request and hidden at once. 0 when there is no service.
  static eng::AdViewId RequestView(const std::string& unitId, eng::BannerViewEvents events,
                                   eng::AdViewPosition position = eng::AdViewPosition::BottomCenter);
  // Writes the root canvas's measures to the debug log (nothing moves the view).
  static void LogCanvasMeasures(eng::Component& self);

 protected:
  // A unit of the normal placement, at the bottom centre.
  AdmobRectangle(eng::Component& self, Unit unit);
  AdmobRectangle(eng::Component& self, Unit unit, eng::AdViewPosition position, Lines lines);
  // From the settings, at wake-up.
  void TakeIdsFromSettings();
  // Destroys the view (set-up again, or the manager going away).
  void ReleaseView();
  // Logs the show line and shows the view; the caller has checked isLoaded.
  void ShowView();
  eng::Component& self() const { return _self; }
  eng::AdViewId rectangleView() const { return _rectangleView; }

 private:
  void HandleAdLoaded();
  void HandleFailedToReceiveAd(const std::string& message);

  eng::Component& _self;
  Unit _unit;
  eng::AdViewPosition _position;
  Lines _lines;
  eng::AdViewId _rectangleView = 0;
  AliveToken _alive;
};

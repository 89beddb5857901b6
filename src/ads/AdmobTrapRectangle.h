// The body shared by the three AdMob trap managers (TrapRectangleManager, 2nd, 3rd):
// one medium-rectangle view in the middle of the screen, kept loaded and hidden so
// a screen that raises the trap can show it at once. The units differ only in their
// ordinal ("1st", "2nd", "3rd"), the settings field their ids come from, whether
// the debug switch gives them the published test ids, and whether a failed load
// sets the unit up again 30 s later (only the first does).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/AliveToken.h"

namespace eng {
class Component;
}

class AdmobTrapRectangle {
 public:
  struct Unit {
    const char* ordinal;      // "1st", "2nd", "3rd": named in every log line
    int settingsIndex;        // 1, 2, 3: ADMOB_RECTANGLE, ADMOB_RECTANGLE_2, _3
    bool debugIds;            // IsAdmobDebugMode switches to the test ids
    bool retryAfterFailure;   // Setup() again 30 s after a failed load
  };
  static constexpr float kRetryDelay = 30.0f;

  virtual ~AdmobTrapRectangle();

  // (Re)creates the view and starts loading it.
  void Setup();
  // Shows the view, only once it has loaded.
  void ShowRectangle();
  // If loaded: hides the view and loads a fresh ad into it.
  void HideRectangle();
  void ReloadRectangle();
  // Shows the view without asking whether it has loaded.
  void ShowTrap();
  // After `wait` seconds runs `action`.
  void WaitTrapRectangle(float wait, std::function<void()> action);

  std::string iOSAdUnitId;
  std::string AndroidAdUnitId;
  bool isLoaded = false;

  // The id requests use on the platform the game runs as.
  const std::string& UnitId() const;
  // Whether the view is on screen now (tests, debug).
  bool IsShowing() const;
  bool HasView() const;

 protected:
  AdmobTrapRectangle(eng::Component& self, Unit unit);
  // From the settings, at wake-up.
  void TakeIdsFromSettings();
  // Destroys the view (set-up again, or the manager going away).
  void ReleaseView();

 private:
  struct View;
  void HandleAdLoaded();
  void HandleFailedToReceiveAd(const std::string& message);

  eng::Component& _self;
  Unit _unit;
  std::unique_ptr<View> _view;
  AliveToken _alive;
};

// The body of the two ADG managers (AdgRectangleManager, AdgTrapRectangleManager):
// one view of the ADG SDK, set up hidden, paused after each ad it receives, shown on
// request, hidden and reloaded when the game hides its rectangles. A failed receive
// or a missing connection loads again 10 s later; the error limit only logs. The
// two differ in where the view sits, the object the SDK's callbacks are addressed
// to, test mode, how ShowADGRectangle places the view, and the first words of their
// log lines ("ADG", "ADG Trap").
#pragma once
#include <string>

#include "ads/AliveToken.h"
#include "engine/sdk/IBannerViewAds.h"

namespace eng {
class Component;
class IAdgAds;
}  // namespace eng

class AdgRectangle {
 public:
  static constexpr float kRetryDelay = 10.0f;

  virtual ~AdgRectangle();

  // (Re)creates the view and initialises it, hidden.
  void SetupADG();
  void HideADGRectangle();
  // Resumes the view and loads a new ad.
  void LoadADGRectangle();

  // The ADG SDK's callbacks.
  void ADGReceiveAd(const std::string& msg);
  void ADGFailedToReceiveAd(const std::string& msg);
  void ADGExceedErrorLimit(const std::string& msg);
  void ADGNeedConnection(const std::string& msg);

  std::string iOSAdgUnitId;
  std::string AndroidAdgUnitId;

  bool IsShowing() const;  // tests, debug

 protected:
  struct Placement {
    const char* logName;         // "ADG", "ADG Trap": the first words of every log line
    const char* vertical;        // where set-up puts the view: "BOTTOM", "CENTER"
    const char* callbackObject;  // the object the SDK addresses its callbacks to
  };
  // initFlag: the manager's class-wide adg_init_flag (whether the view has been
  // initialised since the scene began; the first ad received hides it once).
  AdgRectangle(eng::Component& self, Placement placement, bool& initFlag);

  // At wake-up: the location ids from the settings (ADGENE_RECTANGLE), and the view
  // not yet initialised.
  void TakeIdsFromSettings();
  void ReleaseView();
  // Whether the view has been set up; otherwise logs that `call` was ignored.
  bool CheckView(const char* call) const;
  bool HasView() const;
  // Initialises the view if that has not happened yet, then shows it.
  void ShowView();
  // Whether set-up asks the SDK for test ads.
  virtual bool TestMode() const { return false; }
  std::string LogPrefix() const { return std::string(_placement.logName) + " : "; }
  eng::AdViewId view() const { return _view; }
  static eng::IAdgAds* Adg();

 private:
  eng::Component& _self;
  Placement _placement;
  bool& _initFlag;
  eng::AdViewId _view = 0;
  AliveToken _alive;
};

// engine/sdk: the ADG-like rectangle service. The game hands the service a view
// configuration (location ids, ad type, margins, alignment, callback name,
// hidden, test mode), initialises the view, and loads, shows, hides, pauses and
// resumes it. Events reach the game on the main thread during a tick, as the four
// callbacks the network delivers to the configured callback object.
#pragma once
#include <functional>
#include <string>

#include "engine/sdk/IBannerViewAds.h"

namespace eng {

// Margins in points, in the order the game passes them.
struct AdgMargin {
  float left = 0, top = 0, right = 0, bottom = 0;
};

struct AdgViewConfig {
  std::string iosLocationId, androidLocationId;
  std::string adType = "RECT";      // RECT (300 × 250), SP (320 × 50), LARGE (320 × 100)
  AdgMargin margin;
  std::string horizontal = "CENTER";  // LEFT, CENTER, RIGHT
  std::string vertical = "BOTTOM";    // TOP, CENTER, BOTTOM
  std::string callbackObjectName;     // named on the creative; the events go to AdgEvents
  bool hidden = true;                 // the view starts hidden
  bool testMode = false;
};

struct AdgEvents {
  std::function<void(const std::string& message)> receiveAd;
  std::function<void(const std::string& message)> failedToReceiveAd;
  std::function<void(const std::string& message)> exceedErrorLimit;  // too many failures in a row
  std::function<void(const std::string& message)> needConnection;    // offline
};

class IAdgAds {
 public:
  virtual ~IAdgAds() = default;

  // Takes a view's configuration; nothing is requested until InitView.
  virtual AdViewId Configure(AdgViewConfig config, AdgEvents events) = 0;
  // (Re)creates the view from its configuration and requests its first ad.
  virtual void InitView(AdViewId view) = 0;
  virtual void Load(AdViewId view) = 0;
  virtual void Show(AdViewId view) = 0;
  virtual void Hide(AdViewId view) = 0;
  // A paused view keeps its ad and stops rotating; Resume lets it go on.
  virtual void Pause(AdViewId view) = 0;
  virtual void Resume(AdViewId view) = 0;
  virtual void SetPosition(AdViewId view, const std::string& horizontal, const std::string& vertical) = 0;
  virtual void SetEasyPositioning(AdViewId view, bool on) = 0;
  virtual void Destroy(AdViewId view) = 0;

  virtual bool IsOnScreen(AdViewId view) const = 0;
  virtual bool IsPaused(AdViewId view) const = 0;
};

}  // namespace eng

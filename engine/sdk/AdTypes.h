// engine/sdk: the small value types shared by the ad services.
#pragma once
#include <string>

#include "engine/core/Math.h"

namespace eng {

// Where an ad view sits on the screen.
enum class AdViewPosition {
  BottomCenter,  // centred on the bottom edge (banners, normal rectangles)
  Center,        // the middle of the screen (trap rectangles)
  TopCenter,
  Custom,        // an offset from the bottom-left corner, in ad points
};

// An ad's size in points (the unit the ad networks measure in). The desktop
// stand-ins draw a point as AdSimulationSettings::unitsPerPoint canvas units.
struct AdSize {
  float width = 0, height = 0;
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
  static constexpr AdSize Banner() { return {320, 50}; }
};

// Error codes the desktop mediation service reports with a failed load or show.
namespace AdError {
constexpr int kNoFill = 204;
constexpr int kNetwork = -1000;
constexpr int kNotInitialized = -1001;
constexpr int kAlreadyShowing = -1002;
constexpr int kNotReady = -1003;
}  // namespace AdError

// The outcome of a load the simulation decided on.
struct AdLoadResult {
  bool filled = false;
  int errorCode = 0;
  std::string message;  // "No fill", "Network error", ...
};

}  // namespace eng

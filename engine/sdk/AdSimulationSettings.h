// engine/sdk: how the desktop ad and analytics services behave, read from
// assets/settings/AdSimulation.json. Every value has a default, so a missing or
// partly wrong file still gives services that work; each bad value is logged.
#pragma once
#include <string>
#include <string_view>

namespace eng {

// How the loads of one ad format go.
struct LoadBehaviour {
  float latencyMin = 1.0f;  // seconds from the load call to its result,
  float latencyMax = 1.0f;  // drawn uniformly between the two
  float fillRate = 1.0f;    // chance that a load (past the streak) fills
  int failFirst = 0;        // the first N loads of this format fail
  // Then these, one per load in order: 'F' fails, 'S' fills; after them fillRate.
  std::string sequence;
  int failCode = 204;       // error code of a failed load that is not a network error

  static LoadBehaviour Taking(float min, float max) {
    LoadBehaviour b;
    b.latencyMin = min;
    b.latencyMax = max;
    return b;
  }
};

struct AdSimulationSettings {
  // The platform the desktop build stands in for: "IOS" or "ANDROID" (picks the
  // location id of the ADG views; the game may use it to pick its unit ids).
  std::string platform = "ANDROID";
  float unitsPerPoint = 2.0f;  // canvas units per ad point: 750 canvas units = 375 points
  int rewardedCountdownSeconds = 5;

  float mediationInitLatency = 1.0f;
  LoadBehaviour interstitial = LoadBehaviour::Taking(1.0f, 2.0f);
  LoadBehaviour rewarded = LoadBehaviour::Taking(1.0f, 2.0f);
  LoadBehaviour banner = LoadBehaviour::Taking(0.5f, 1.0f);
  float bannerRetrySeconds = 10;   // a banner whose load failed tries again by itself
  float bannerRefreshSeconds = 0;  // a loaded banner loads a new ad (0: never)

  LoadBehaviour admobRectangle = LoadBehaviour::Taking(1.0f, 2.0f);
  std::string admobTestUnitId = "ca-app-pub-0000000000000000/0000000000";

  LoadBehaviour adgRectangle = LoadBehaviour::Taking(1.0f, 2.0f);
  int adgErrorLimit = 10;  // failures in a row before the view reports the limit instead

  LoadBehaviour pangleExpress = LoadBehaviour::Taking(1.0f, 2.0f);

  float firebaseDependencyLatency = 0.5f;
  std::string firebaseDependencyStatus = "Available";
  float adjustLatency = 0.5f;  // from a session start or an event to its callback

  // Parses the file's text; an empty text gives the defaults.
  static AdSimulationSettings Parse(std::string_view json);
};

}  // namespace eng

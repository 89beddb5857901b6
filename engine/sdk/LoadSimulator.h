// engine/sdk: decides how each simulated ad load goes (how long it takes,
// whether it fills), from the settings and a seeded random source, so the same
// seed and the same calls give the same outcomes.
#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/AdTypes.h"

namespace eng {

struct LoadPlan {
  float delay = 0;  // seconds until the result is reported
  AdLoadResult result;
};

class LoadSimulator {
 public:
  explicit LoadSimulator(uint32_t seed) : _random(seed) {}

  // The next load of `format` (a name that keys its streak: "interstitial", ...).
  // Offline loads fail with a network error and do not use up the streak.
  LoadPlan Plan(const LoadBehaviour& behaviour, std::string_view format, bool online);
  // How many loads of `format` have been planned while online.
  int LoadCount(std::string_view format) const;
  float Uniform(float min, float max);

 private:
  bool Fills(const LoadBehaviour& behaviour, int index);

  std::mt19937 _random;
  std::map<std::string, int, std::less<>> _loads;
};

}  // namespace eng

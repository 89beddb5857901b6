/*
 * Plans one load at a time: a random delay first, then, when online, the format's next index
 * decides the result. All draws share one generator, so the order of calls is part of what makes a
 * run repeatable.
 */
#include "engine/sdk/LoadSimulator.h"

namespace eng {

float LoadSimulator::Uniform(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(_random);
}

int LoadSimulator::LoadCount(std::string_view format) const {
  auto it = _loads.find(format);
  return it == _loads.end() ? 0 : it->second;
}

bool LoadSimulator::Fills(const LoadBehaviour& b, int index) {
  if (index < b.failFirst) return false;
  // With failFirst 2 and sequence "SF", loads 0 and 1 fail, 2 fills, 3 fails, and from 4 on
  // fillRate decides.
  size_t inSequence = size_t(index - b.failFirst);
  if (inSequence < b.sequence.size()) return b.sequence[inSequence] == 'S';
  if (b.fillRate >= 1) return true;
  if (b.fillRate <= 0) return false;
  return std::uniform_real_distribution<float>(0, 1)(_random) < b.fillRate;
}

LoadPlan LoadSimulator::Plan(const LoadBehaviour& b, std::string_view format, bool online) {
  LoadPlan plan;
  plan.delay = Uniform(b.latencyMin, b.latencyMax);
  if (!online) {
    plan.result = {false, AdError::kNetwork, "Network error: the device is offline"};
    return plan;
  }
  auto it = _loads.find(format);
  if (it == _loads.end()) it = _loads.emplace(std::string(format), 0).first;
  int index = it->second++;
  if (Fills(b, index)) plan.result = {true, 0, ""};
  else plan.result = {false, b.failCode, "No fill"};
  return plan;
}

}  // namespace eng

// Small helpers for the tween tests: a linear tween of a float and a call log.
#pragma once
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace tweentest {

// A linear tween of `value` to `end`, so times map to values by hand.
inline eng::TweenPtr Move(eng::TweenManager& tweens, float& value, float end, float duration,
                          const void* owner = nullptr) {
  return tweens.To(owner, [&value] { return value; }, [&value](float v) { value = v; }, end, duration)
      ->SetEase(eng::Ease::Linear);
}

// Steps the manager in frames of 1/60 s for `seconds`.
inline void RunFrames(eng::TweenManager& tweens, float seconds) {
  int frames = static_cast<int>(seconds * 60 + 0.5f);
  for (int i = 0; i < frames; ++i) tweens.Update(1.f / 60);
}

struct CallLog {
  std::vector<std::string> calls;
  auto Add(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
};

}  // namespace tweentest

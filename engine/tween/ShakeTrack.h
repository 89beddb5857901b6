// engine/tween: the track of a shake. The value runs through a fixed list of random
// offsets around where it was when the shake started and comes back there at the end.
#pragma once
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenTrack.h"

namespace eng {

class ShakeTrack final : public TweenTrack {
 public:
  ShakeTrack(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> offsets);

  // vibrato: shakes per second; randomness (0..180 degrees): how far each shake turns
  // from straight back; fadeOut: the shakes shrink to nothing by the end. The first
  // and last offsets are zero.
  static std::vector<Vec3> MakeOffsets(std::mt19937& rng, float duration, Vec3 strength,
                                       int vibrato, float randomness, bool fadeOut);

  void Capture(bool relative, bool keepChange) override;
  void Apply(float k) override;

 private:
  std::function<Vec3()> _get;
  std::function<void(Vec3)> _set;
  std::vector<Vec3> _offsets;
  Vec3 _origin;
};

}  // namespace eng

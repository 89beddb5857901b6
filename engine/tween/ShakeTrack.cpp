/*
 * Builds a shake as a chain of random offsets and plays it around a captured origin. MakeOffsets
 * draws the points once, Capture reads the origin, and Apply adds the offset interpolated at k to
 * it. Capture has to come before Apply, which would otherwise shake around an origin that was not
 * read.
 */
#include "engine/tween/ShakeTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

ShakeTrack::ShakeTrack(std::function<Vec3()> get, std::function<void(Vec3)> set,
                       std::vector<Vec3> offsets)
    : _get(std::move(get)), _set(std::move(set)), _offsets(std::move(offsets)) {
  // Apply needs at least one segment, so a shorter list becomes two zero offsets and the value
  // rests at its origin.
  if (_offsets.size() < 2) _offsets.assign(2, Vec3{});
}

std::vector<Vec3> ShakeTrack::MakeOffsets(std::mt19937& rng, float duration, Vec3 strength,
                                          int vibrato, float randomness, bool fadeOut) {
  constexpr float kDegree = std::numbers::pi_v<float> / 180;
  // For example 0.5 s at 10 per second gives 5 shakes and 6 points; the minimum of 2 leaves one
  // inner point that can move.
  int shakes = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
  randomness = std::clamp(randomness, 0.f, 180.f);
  std::uniform_real_distribution<float> turn(-randomness, randomness);
  std::uniform_real_distribution<float> firstAngle(0, 360);

  std::vector<Vec3> offsets(shakes + 1);
  // x and y follow one direction in the plane; z (a rotation, say) swings on its own.
  float angle = firstAngle(rng);
  float swing = 0;
  for (int i = 1; i < shakes; ++i) {
    if (i > 1) {
      angle += 180 + turn(rng);
      swing += 180 + turn(rng);
    }
    float size = fadeOut ? 1 - static_cast<float>(i) / shakes : 1;
    offsets[i] = {std::cos(angle * kDegree) * strength.x * size,
                  std::sin(angle * kDegree) * strength.y * size,
                  std::cos(swing * kDegree) * strength.z * size};
  }
  return offsets;
}

void ShakeTrack::Capture(bool, bool) { _origin = _get ? _get() : Vec3{}; }

void ShakeTrack::Apply(float k) {
  if (!_set) return;
  int segments = static_cast<int>(_offsets.size()) - 1;
  float along = std::clamp(k, 0.f, 1.f) * static_cast<float>(segments);
  // At k = 1 along equals segments; the cap keeps i + 1 inside the list, and f becomes 1, which
  // lands on the last offset.
  int i = std::min(static_cast<int>(along), segments - 1);
  float f = along - static_cast<float>(i);
  Vec3 offset = _offsets[i] + (_offsets[i + 1] - _offsets[i]) * f;
  _set(_origin + offset);
}

}  // namespace eng

// engine/time: the frame clock, delayed calls and routines. Nothing in the game
// reads the wall clock: time advances only through App::Tick(dt).
#pragma once
#include <cstdint>

namespace eng {

class Clock {
 public:
  void Advance(float dt) {
    _deltaTime = dt;
    _time += dt;
    ++_frameCount;
  }
  float time() const { return float(_time); }          // seconds since start
  double timePrecise() const { return _time; }
  float deltaTime() const { return _deltaTime; }
  float unscaledTime() const { return float(_time); }  // the game never scales time
  float unscaledDeltaTime() const { return _deltaTime; }
  int64_t frameCount() const { return _frameCount; }
  static constexpr int kTargetFps = 60;
  static constexpr float kFixedStep = 1.0f / 60.0f;

 private:
  double _time = 0;
  float _deltaTime = 0;
  int64_t _frameCount = 0;
};

}  // namespace eng

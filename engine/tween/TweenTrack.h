// engine/tween: what a tween animates. A track reads its start value when the tween
// starts and writes start + change * k, where k is the eased progress (plus the
// finished loops of an incremental tween).
#pragma once
#include <functional>

namespace eng {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // relative: the end given was an offset from the start. keepChange: read the start
  // again but keep the distance (the next loop of an incremental sequence).
  virtual void Capture(bool relative, bool keepChange) = 0;
  virtual void Apply(float k) = 0;
};

// A value of any type with +, - and * float (float, Vec2, Vec3, Color).
template <class T>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<T()> get, std::function<void(T)> set, T end)
      : _get(std::move(get)), _set(std::move(set)), _target(end) {}

  void Capture(bool relative, bool keepChange) override {
    T change = _end - _start;
    _start = _get ? _get() : T{};
    if (keepChange) {
      _end = _start + change;
    } else {
      _end = relative ? _start + _target : _target;
    }
  }
  void Apply(float k) override {
    if (_set) _set(_start + (_end - _start) * k);
  }

 private:
  std::function<T()> _get;
  std::function<void(T)> _set;
  T _target;
  T _start{};
  T _end{};
};

}  // namespace eng

// A snapshot of the primary touch that play screens poll once per frame. On the
// desktop the left mouse button stands in for the touch.
#pragma once
#include <optional>

#include "engine/core/Math.h"

class TouchManager {
 public:
  enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

  TouchManager() = default;
  TouchManager(bool flag, std::optional<eng::Vec2> position, TouchPhase phase)
      : _touch_flag(flag), _touch_position(position.value_or(eng::Vec2{0, 0})), _touch_phase(phase) {}

  void update();
  TouchManager getTouch() const { return TouchManager(_touch_flag, _touch_position, _touch_phase); }

  bool _touch_flag = false;
  eng::Vec2 _touch_position{0, 0};  // screen pixels, origin bottom-left
  TouchPhase _touch_phase = TouchPhase::Began;
};

/*
 * Turns the mouse state into a touch flag, phase and position on each update. A press is tested
 * before a hold, so its first frame reads Began, not Moved.
 */
#include "core/TouchManager.h"

#include "engine/app/App.h"
#include "engine/input/Input.h"

void TouchManager::update() {
  _touch_flag = false;
  eng::App* app = eng::App::Current();
  if (!app) return;
  auto& input = app->input();
  if (input.GetMouseButtonDown()) {
    _touch_phase = TouchPhase::Began;
    _touch_flag = true;
  } else if (input.GetMouseButtonUp()) {
    _touch_phase = TouchPhase::Ended;
    _touch_flag = true;
  } else if (input.GetMouseButton()) {
    _touch_phase = TouchPhase::Moved;
    _touch_flag = true;
  }
  // Without a touch the last position and phase stay, so read the flag first.
  if (_touch_flag) _touch_position = input.mousePosition();
}

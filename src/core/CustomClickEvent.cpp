/*
 * Keeps at most one action and animation per pointer event type and runs them as events arrive.
 * Down and up go through RunPress, which shrinks and restores the control even with nothing
 * registered. Enter, click and exit go through RunSimple, which does nothing without an entry.
 */
#include "core/CustomClickEvent.h"

#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

// Tween targets are computed from this saved scale, not the current one, so quick repeated presses
// do not shrink the control further and further.
void CustomClickEvent::Awake() { _originalScale = rectTransform().localScale(); }

void CustomClickEvent::RegisterCallback(CallbackType type, std::function<void()> callback, Animation animation) {
  // To replace an action, DeleteCallback has to run first, and that clears all types at once.
  if (_clickActionCallback.count(type)) return;
  _clickActionCallback[type] = {std::move(callback), animation};
}

void CustomClickEvent::DeleteCallback() { _clickActionCallback.clear(); }

void CustomClickEvent::PlayAnimation(Animation animation) {
  switch (animation) {
    case Animation::Shrink:
      // The step is absolute, not a percentage: a scale of 1 goes to 0.9, and 0.5 goes to 0.4.
      eng::DOScale(gameObject(), {_originalScale.x - 0.1f, _originalScale.y - 0.1f, _originalScale.z}, 0.1f);
      break;
    case Animation::Original:
      eng::DOScale(gameObject(), _originalScale, 0.1f);
      break;
    // None and Default both end here without a tween, so Default has an effect only through
    // RunPress.
    default:
      break;
  }
}

// Down and up run their action, then its animation; without one, or with the
// Default animation, the press animation (shrink on down, back on up).
void CustomClickEvent::RunPress(CallbackType type, Animation pressAnimation) {
  auto it = _clickActionCallback.find(type);
  if (it != _clickActionCallback.end()) {
    auto [action, animation] = it->second;  // a copy: the action may delete callbacks
    if (action) action();
    if (animation != Animation::Default) {
      PlayAnimation(animation);
      return;
    }
  }
  PlayAnimation(pressAnimation);
}

void CustomClickEvent::OnPointerDown(const eng::PointerEvent&) { RunPress(CallbackType::PointerDown, Animation::Shrink); }
void CustomClickEvent::OnPointerUp(const eng::PointerEvent&) { RunPress(CallbackType::PointerUp, Animation::Original); }

void CustomClickEvent::RunSimple(CallbackType type) {
  auto it = _clickActionCallback.find(type);
  if (it == _clickActionCallback.end()) return;
  auto [action, animation] = it->second;  // a copy: the action may delete callbacks
  if (action) action();
  PlayAnimation(animation);
}

void CustomClickEvent::OnPointerEnter(const eng::PointerEvent&) { RunSimple(CallbackType::PointerEnter); }
void CustomClickEvent::OnPointerClick(const eng::PointerEvent&) { RunSimple(CallbackType::PointerClick); }
void CustomClickEvent::OnPointerExit(const eng::PointerEvent&) { RunSimple(CallbackType::PointerExit); }

void VX_Button::Start() {
  // Default leaves the press animation in place. Types registered before Start keep their action,
  // and later registrations are refused because these empty ones already hold the slot.
  for (auto type : {CallbackType::PointerEnter, CallbackType::PointerDown, CallbackType::PointerUp,
                    CallbackType::PointerClick, CallbackType::PointerExit})
    RegisterCallback(type, [] {}, Animation::Default);
}

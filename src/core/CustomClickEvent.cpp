#include "core/CustomClickEvent.h"

#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

void CustomClickEvent::Awake() { _originalScale = rectTransform().localScale(); }

void CustomClickEvent::RegisterCallback(CallbackType type, std::function<void()> callback, Animation animation) {
  if (_clickActionCallback.count(type)) return;
  _clickActionCallback[type] = {std::move(callback), animation};
}

void CustomClickEvent::DeleteCallback() { _clickActionCallback.clear(); }

void CustomClickEvent::PlayAnimation(Animation animation) {
  switch (animation) {
    case Animation::Shrink:
      eng::DOScale(gameObject(), {_originalScale.x - 0.1f, _originalScale.y - 0.1f, _originalScale.z}, 0.1f);
      break;
    case Animation::Original:
      eng::DOScale(gameObject(), _originalScale, 0.1f);
      break;
    default:
      break;
  }
}

void CustomClickEvent::OnPointerDown(const eng::PointerEvent&) {
  auto it = _clickActionCallback.find(CallbackType::PointerDown);
  if (it != _clickActionCallback.end()) {
    auto [action, animation] = it->second;
    if (action) action();
    if (animation != Animation::Default) {
      PlayAnimation(animation);
      return;
    }
  }
  PlayAnimation(Animation::Shrink);
}

void CustomClickEvent::OnPointerUp(const eng::PointerEvent&) {
  auto it = _clickActionCallback.find(CallbackType::PointerUp);
  if (it != _clickActionCallback.end()) {
    auto [action, animation] = it->second;
    if (action) action();
    if (animation != Animation::Default) {
      PlayAnimation(animation);
      return;
    }
  }
  PlayAnimation(Animation::Original);
}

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
  for (auto type : {CallbackType::PointerEnter, CallbackType::PointerDown, CallbackType::PointerUp,
                    CallbackType::PointerClick, CallbackType::PointerExit})
    RegisterCallback(type, [] {}, Animation::Default);
}

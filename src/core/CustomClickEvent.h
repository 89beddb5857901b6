// A control that runs registered actions on pointer events and animates on
// press: shrink by 0.1 over 0.1 s on down, back on up.
#pragma once
#include <functional>
#include <map>

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

class CustomClickEvent : public eng::Component, public eng::IPointerHandler {
 public:
  enum class CallbackType : int32_t { PointerEnter = 0, PointerDown = 1, PointerUp = 2, PointerClick = 3, PointerExit = 4 };
  enum class Animation : int32_t { Shrink = 0, Original = 1, None = 2, Default = 3 };

  void Awake() override;
  // A second registration for a type already registered is refused; the first stays.
  void RegisterCallback(CallbackType type, std::function<void()> callback, Animation animation);
  void DeleteCallback();
  bool HasCallback(CallbackType type) const { return _clickActionCallback.count(type) > 0; }

  void OnPointerEnter(const eng::PointerEvent&) override;
  void OnPointerDown(const eng::PointerEvent&) override;
  void OnPointerUp(const eng::PointerEvent&) override;
  void OnPointerClick(const eng::PointerEvent&) override;
  void OnPointerExit(const eng::PointerEvent&) override;

 private:
  void RunSimple(CallbackType type);
  void RunPress(CallbackType type, Animation pressAnimation);
  void PlayAnimation(Animation animation);
  std::map<CallbackType, std::pair<std::function<void()>, Animation>> _clickActionCallback;
  eng::Vec3 _originalScale{1, 1, 1};
};

// A control that only animates.
class VX_Button : public CustomClickEvent {
 public:
  void Start() override;
};

// engine/ui: a plain clickable control: runs its listeners on click.
#pragma once
#include <functional>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace eng {

class Button : public Component, public IPointerHandler {
 public:
  void AddOnClick(std::function<void()> fn) { _onClick.push_back(std::move(fn)); }
  void RemoveAllListeners() { _onClick.clear(); }
  bool interactable = true;
  void OnPointerClick(const PointerEvent&) override;

 private:
  std::vector<std::function<void()>> _onClick;
};

}  // namespace eng

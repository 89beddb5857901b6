#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(const PointerEvent&) {
  if (!interactable || !isActiveAndEnabled()) return;
  // A listener may add or remove listeners.
  auto listeners = _onClick;
  for (auto& fn : listeners) fn();
}

}  // namespace eng

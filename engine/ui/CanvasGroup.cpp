/*
 * Declares the group's settings as fields and marks a visual change only when SetAlpha brings a
 * different value.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"

namespace eng {

void CanvasGroup::DeclareFields(FieldSet& f) {
  f.Add("alpha", _alpha);
  f.Add("interactable", _interactable);
  f.Add("blocksRaycasts", _blocksRaycasts);
}

void CanvasGroup::SetAlpha(float a) {
  if (a == _alpha) return;
  _alpha = a;
  gameObject().MarkVisualChange();
}

}  // namespace eng

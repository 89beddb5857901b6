/*
 * Exposes the mask's one flag as a scene field and marks the object visually changed when its
 * value really differs.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"

namespace eng {

void Mask::DeclareFields(FieldSet& f) { f.Add("showMaskGraphic", _showMaskGraphic); }

void Mask::SetShowMaskGraphic(bool on) {
  if (_showMaskGraphic == on) return;
  _showMaskGraphic = on;
  gameObject().MarkVisualChange();
}

}  // namespace eng

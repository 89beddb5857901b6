/*
 * Declares the colour and raycast fields; SetAlpha goes through SetColor, so an unchanged colour
 * marks no visual change either way.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"

namespace eng {

void Graphic::DeclareFields(FieldSet& f) {
  f.Add("color", _color);
  f.Add("raycastTarget", _raycastTarget);
}

void Graphic::SetColor(Color c) {
  if (c == _color) return;
  _color = c;
  gameObject().MarkVisualChange();
}

void Graphic::SetAlpha(float a) {
  Color c = _color;
  c.a = a;
  SetColor(c);
}

}  // namespace eng

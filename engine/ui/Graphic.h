// engine/ui: everything that draws. A Graphic has a colour (alpha included) and
// may be a raycast target. Drawing is depth first in child order, later siblings
// on top; CanvasGroup alphas multiply down the tree; Mask clips children.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class DrawContext;

class Graphic : public Component {
 public:
  void DeclareFields(FieldSet& f) override;  // "color", "raycastTarget"
  Color color() const { return _color; }
  void SetColor(Color c);
  float alpha() const { return _color.a; }
  void SetAlpha(float a);
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }
  virtual void Draw(DrawContext& ctx) = 0;

 protected:
  Color _color{1, 1, 1, 1};
  bool _raycastTarget = true;
};

}  // namespace eng

// engine/ui: the root of everything drawn. The canvas has a reference size
// (750 x 1334) and is scaled uniformly to fit the window, letterboxed. This is
// the one place where screen pixels and canvas units are converted.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class Canvas : public Component {
 public:
  void DeclareFields(FieldSet& f) override;
  void Awake() override;

  Vec2 referenceSize() const { return _referenceSize; }
  void SetScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return _screenSize; }
  void SetReferenceSize(Vec2 size);
  float scale() const;            // screen pixels per canvas unit
  Rect viewport() const;          // the canvas' area in screen pixels (bottom-left origin)
  // Screen pixels (origin bottom-left, y up) <-> canvas space (origin centre, y up).
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
  // Canvas point with the origin at the top-left and y down (script coordinates).
  Vec2 TopLeftToCanvas(Vec2 topLeft) const;
  Vec2 CanvasToTopLeft(Vec2 canvas) const;

 private:
  Vec2 _referenceSize{750, 1334};
  Vec2 _screenSize{750, 1334};
};

}  // namespace eng

/*
 * Keeps the root rect at the reference size and fits that size into the window with one uniform
 * scale. Screen conversions go through scale() and viewport(); the top-left ones need only the
 * reference size. Nothing is cached, so a new size counts from the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"

namespace eng {

void Canvas::DeclareFields(FieldSet& f) { f.Add("referenceSize", _referenceSize); }

void Canvas::Awake() {
  // Negated so that NaN falls back too; scale() divides by this size.
  if (!(_referenceSize.x > 0 && _referenceSize.y > 0)) {
    LogWarning("Canvas: reference size must be positive on '" + gameObject().Path() + "'; using 750x1334");
    _referenceSize = {750, 1334};
  }
  rectTransform().SetSize(_referenceSize);
}

void Canvas::SetReferenceSize(Vec2 size) {
  if (!(size.x > 0 && size.y > 0)) return;
  _referenceSize = size;
  rectTransform().SetSize(size);
}

void Canvas::SetScreenSize(Vec2 pixels) {
  if (pixels.x > 0 && pixels.y > 0) _screenSize = pixels;
}

float Canvas::scale() const {
  // The smaller ratio fits both axes: a 1500x1334 window gives min(2, 1) = 1, with 375 pixels left
  // over on either side.
  return std::min(_screenSize.x / _referenceSize.x, _screenSize.y / _referenceSize.y);
}

Rect Canvas::viewport() const {
  float s = scale();
  float w = _referenceSize.x * s, h = _referenceSize.y * s;
  return {(_screenSize.x - w) / 2, (_screenSize.y - h) / 2, w, h};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  Vec2 centre = viewport().Center();
  float s = scale();  // divided, not multiplied by 1/s: the exact inverse of CanvasToScreen
  return {(screen.x - centre.x) / s, (screen.y - centre.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return viewport().Center() + canvas * scale(); }

Vec2 Canvas::TopLeftToCanvas(Vec2 topLeft) const {
  // At 750x1334, top-left (0, 0) becomes (-375, 667).
  return {topLeft.x - _referenceSize.x / 2, _referenceSize.y / 2 - topLeft.y};
}

Vec2 Canvas::CanvasToTopLeft(Vec2 canvas) const {
  return {canvas.x + _referenceSize.x / 2, _referenceSize.y / 2 - canvas.y};
}

}  // namespace eng

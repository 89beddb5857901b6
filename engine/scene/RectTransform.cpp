/*
 * Turns anchors, pivot, size delta, scale and rotation into rectangles and 2D transforms. Nothing
 * derived is cached: Size, LocalPosition and LocalToCanvas work their way up through the owner's
 * ancestors on each call and stop below the scene root, which counts as a parent of size zero. The
 * setters store a value and report a visual change through the owner. Bounds and hit tests combine
 * LocalToCanvas with LocalRect.
 */
#include "engine/scene/RectTransform.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace eng {

// The product applies `o` first, then this transform: Translate({5, 0}) * Scale({2, 2}) takes (1,
// 0) to (7, 0).
Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Affine::IsInvertible() const { return std::fabs(a * d - b * c) >= 1e-12f; }

Affine Affine::Inverse() const {
  if (!IsInvertible()) return {};
  float det = a * d - b * c;
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The new translation is the old one run through the inverted 2x2 part and negated, so the point
  // (tx, ty) maps back to the origin.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::Rotate(float degrees) {
  float r = degrees * 3.14159265358979f / 180.0f;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

// Measures where the x axis ends up, so Scale({-1, 1}) reads as 180 degrees; ScaleFactors then
// gives (1, -1) for the same transform.
float Affine::RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }

Vec2 Affine::ScaleFactors() const {
  float sx = std::sqrt(a * a + b * b);
  float det = a * d - b * c;
  // sx is a length and cannot be negative, so a mirroring shows in the sign of sy. With a
  // collapsed x axis the division is impossible and the plain length of the y axis is used.
  float sy = sx > 0 ? det / sx : std::sqrt(c * c + d * d);
  return {sx, sy};
}

void RectTransform::Changed() {
  if (_owner) _owner->MarkVisualChange();
}

void RectTransform::SetAnchorMin(Vec2 v) { _anchorMin = v; Changed(); }
void RectTransform::SetAnchorMax(Vec2 v) { _anchorMax = v; Changed(); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) { _anchorMin = min; _anchorMax = max; Changed(); }
void RectTransform::SetPivot(Vec2 v) { _pivot = v; Changed(); }
void RectTransform::SetAnchoredPosition(Vec2 v) { _anchoredPosition = v; Changed(); }
void RectTransform::SetSizeDelta(Vec2 v) { _sizeDelta = v; Changed(); }
void RectTransform::SetLocalScale(Vec3 v) { _localScale = v; Changed(); }
void RectTransform::SetRotation(float degrees) { _rotation = degrees; Changed(); }

Vec2 RectTransform::ParentSize() const {
  GameObject* parent = _owner ? _owner->parent() : nullptr;
  if (!parent || parent->IsSceneRoot()) return {0, 0};
  return parent->rect().Size();
}

Vec2 RectTransform::ParentPivotOffset() const {
  GameObject* parent = _owner ? _owner->parent() : nullptr;
  if (!parent || parent->IsSceneRoot()) return {0, 0};
  return parent->rect().Size() * parent->rect().pivot();
}

// With a parent 800 wide, anchors 0 to 1 and a sizeDelta of -20, the width is 800 * 1 - 20 = 780.
Vec2 RectTransform::Size() const {
  Vec2 p = ParentSize();
  return {p.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
          p.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

void RectTransform::SetSize(Vec2 size) {
  Vec2 p = ParentSize();
  SetSizeDelta({size.x - p.x * (_anchorMax.x - _anchorMin.x), size.y - p.y * (_anchorMax.y - _anchorMin.y)});
}

Rect RectTransform::LocalRect() const {
  Vec2 s = Size();
  return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::LocalPosition() const {
  // Anchor reference point, measured from the parent's rect minimum.
  Vec2 p = ParentSize();
  Vec2 amin = _anchorMin * p, amax = _anchorMax * p;
  // Parent 200 wide with a centred pivot, both anchors at x = 1, anchoredPosition -10: ref is 200,
  // and 200 - 10 - 100 gives 90.
  Vec2 ref = amin + (amax - amin) * _pivot;
  return ref + _anchoredPosition - ParentPivotOffset();
}

void RectTransform::SetLocalPosition(Vec2 target) {
  Vec2 current = LocalPosition();
  SetAnchoredPosition(_anchoredPosition + (target - current));
}

Affine RectTransform::LocalToCanvas() const {
  // Read right to left: scale and rotation act while the pivot is still at the origin, as
  // LocalRect places it, and the move comes last.
  Affine local = Affine::Translate(LocalPosition()) * Affine::Rotate(_rotation) *
                 Affine::Scale({_localScale.x, _localScale.y});
  GameObject* parent = _owner ? _owner->parent() : nullptr;
  if (!parent || parent->IsSceneRoot()) return local;
  return parent->rect().LocalToCanvas() * local;
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const { return LocalToCanvas().Inverse().Apply(canvasPoint); }

Rect RectTransform::CanvasBounds() const {
  Affine m = LocalToCanvas();
  Rect r = LocalRect();
  // Rotation can make each corner an extreme, so two opposite ones would not do.
  Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                     m.Apply({r.x + r.w, r.y + r.h})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (auto& c : corners) {
    minX = std::min(minX, c.x); maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y); maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// A rect scaled to nothing covers no point (its inverse would be the identity).
bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
  Affine m = LocalToCanvas();
  return m.IsInvertible() && LocalRect().Contains(m.Inverse().Apply(canvasPoint));
}

}  // namespace eng

// engine/scene: the rectangle every GameObject carries. Unity-style anchors:
// the rect's size is the parent's size times (anchorMax - anchorMin) plus
// sizeDelta; the pivot sits at the anchor reference point plus anchoredPosition.
// Canvas space: y up, origin at the canvas centre.
#pragma once
#include "engine/core/Math.h"

namespace eng {

class GameObject;

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const;
  // The identity when the transform squashes everything onto a line or a point.
  Affine Inverse() const;
  bool IsInvertible() const;
  static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine Rotate(float degrees);
  float RotationDegrees() const;
  Vec2 ScaleFactors() const;
};

class RectTransform {
 public:
  explicit RectTransform(GameObject* owner) : _owner(owner) {}

  Vec2 anchorMin() const { return _anchorMin; }
  Vec2 anchorMax() const { return _anchorMax; }
  Vec2 pivot() const { return _pivot; }
  Vec2 anchoredPosition() const { return _anchoredPosition; }
  Vec2 sizeDelta() const { return _sizeDelta; }
  Vec3 localScale() const { return _localScale; }
  float rotation() const { return _rotation; }  // degrees about z, counter-clockwise

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetLocalScale(Vec3 v);
  void SetRotation(float degrees);

  // The rect's own size (parent size x anchor spread + sizeDelta).
  Vec2 Size() const;
  // Sets sizeDelta so that Size() becomes `size`.
  void SetSize(Vec2 size);
  // The rect relative to its own pivot, before scale and rotation.
  Rect LocalRect() const;
  // The pivot's position relative to the parent's pivot (Unity's localPosition).
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 p);

  // Transform from this rect's pivot space to canvas (root) space.
  Affine LocalToCanvas() const;
  Vec2 CanvasToLocal(Vec2 canvasPoint) const;
  // Axis-aligned bounds of the rect's four corners in canvas space.
  Rect CanvasBounds() const;
  bool ContainsCanvasPoint(Vec2 canvasPoint) const;

 private:
  Vec2 ParentSize() const;
  Vec2 ParentPivotOffset() const;  // parent's pivot relative to the parent's rect minimum
  void Changed();

  GameObject* _owner;
  Vec2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
  Vec2 _anchoredPosition{0, 0}, _sizeDelta{100, 100};
  Vec3 _localScale{1, 1, 1};
  float _rotation = 0;
};

}  // namespace eng

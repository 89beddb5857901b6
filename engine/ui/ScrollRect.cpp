/*
 * Scrolls a content object by moving its anchored position and keeps it within the viewport. No
 * offset is stored: it is worked out each time from the canvas bounds of content and viewport, so
 * a resize or an outside move is picked up at once. Drag, wheel and normalized setters go through
 * SetScrollOffset or SetOffsetX, which clamp and pass the remaining difference to MoveContent.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

void ScrollRect::DeclareFields(FieldSet& f) {
  f.Add("content", _content);
  f.Add("viewport", _viewport);
  f.Add("moreHint", _moreHint);
  f.Add("vertical", _vertical);
  f.Add("horizontal", _horizontal);
  f.Add("scrollSensitivity", _scrollSensitivity);
}

void ScrollRect::Awake() {
  if (!_content) LogWarning("ScrollRect: no content set on '" + gameObject().Path() + "'");
}

void ScrollRect::Update() {
  if (!_moreHint) return;
  constexpr float kNearEnd = 4;  // canvas units: the last line is in view
  // With a MaxScroll of 300 the hint shows below offset 296. Content that fits gives 0 < -4, so
  // the hint stays hidden.
  bool more = _vertical && scrollOffset() < MaxScroll() - kNearEnd;
  if (_moreHint.get()->activeSelf() != more) _moreHint.get()->SetActive(more);
}

GameObject* ScrollRect::viewport() const { return _viewport ? _viewport.get() : &gameObject(); }

float ScrollRect::scrollOffset() const {
  if (!_content) return 0;
  Rect c = _content.get()->rect().CanvasBounds(), v = viewport()->rect().CanvasBounds();
  // Distance between the top edges, y up: content top at 420 and viewport top at 300 give 120. It
  // is not clamped, so misplaced content can read negative.
  return (c.y + c.h) - (v.y + v.h);
}

float ScrollRect::MaxScroll() const {
  if (!_content) return 0;
  return std::max(0.0f, _content.get()->rect().CanvasBounds().h - viewport()->rect().CanvasBounds().h);
}

void ScrollRect::SetScrollOffset(float offset) {
  if (!_content) return;
  offset = std::clamp(offset, 0.0f, MaxScroll());
  // Only the difference is applied, so the result does not depend on the content's anchors or
  // pivot.
  MoveContent({0, offset - scrollOffset()});
}

float ScrollRect::verticalNormalizedPosition() const {
  float max = MaxScroll();
  // Content that fits counts as being at the top, which also avoids dividing by zero.
  return max <= 0 ? 1 : std::clamp(1 - scrollOffset() / max, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetScrollOffset((1 - std::clamp(v, 0.0f, 1.0f)) * MaxScroll()); }

float ScrollRect::OffsetX() const {
  if (!_content) return 0;
  // Operands are swapped compared with scrollOffset: scrolling right moves the content left, so
  // SetOffsetX subtracts the other way round too.
  return viewport()->rect().CanvasBounds().x - _content.get()->rect().CanvasBounds().x;
}

float ScrollRect::MaxScrollX() const {
  if (!_content) return 0;
  return std::max(0.0f, _content.get()->rect().CanvasBounds().w - viewport()->rect().CanvasBounds().w);
}

void ScrollRect::SetOffsetX(float offset) {
  if (!_content) return;
  offset = std::clamp(offset, 0.0f, MaxScrollX());
  MoveContent({OffsetX() - offset, 0});
}

float ScrollRect::horizontalNormalizedPosition() const {
  float max = MaxScrollX();
  return max <= 0 ? 0 : std::clamp(OffsetX() / max, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetOffsetX(std::clamp(v, 0.0f, 1.0f) * MaxScrollX()); }

// Callers have already checked that _content is set.
void ScrollRect::MoveContent(Vec2 canvasDelta) {
  if (std::fabs(canvasDelta.x) < 1e-4f && std::fabs(canvasDelta.y) < 1e-4f) return;
  RectTransform& rect = _content.get()->rect();
  // The content's anchored position is in its parent's units.
  Vec2 parentScale{1, 1};
  if (GameObject* parent = _content.get()->parent(); parent && !parent->IsSceneRoot())
    parentScale = parent->rect().LocalToCanvas().ScaleFactors();
  // A canvas delta of 10 under a parent scaled by 2 becomes 5 units; a zero scale has no such
  // answer, so nothing moves.
  if (parentScale.x == 0 || parentScale.y == 0) return;
  rect.SetAnchoredPosition(rect.anchoredPosition() + Vec2(canvasDelta.x / parentScale.x, canvasDelta.y / parentScale.y));
}

// No start position is needed, since OnDrag adds each event's delta to the offset read back from
// the content.
void ScrollRect::OnBeginDrag(const PointerEvent&) {}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (_vertical) SetScrollOffset(scrollOffset() + e.delta.y);
  if (_horizontal) SetOffsetX(OffsetX() - e.delta.x);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {}

void ScrollRect::OnScroll(const PointerEvent& e) {
  if (_vertical) SetScrollOffset(scrollOffset() - e.scroll * _scrollSensitivity);
}

}  // namespace eng

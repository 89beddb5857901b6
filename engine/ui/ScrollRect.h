// engine/ui: a scroll view: drag moves "content" inside "viewport" (which clips
// when it carries a Mask), clamped so the content never leaves a gap: scrolled to
// the top, the content's top edge sits on the viewport's top edge. Vertical by
// default; horizontal measures from the left edges. The viewport defaults to this
// object. The mouse wheel scrolls too. A "moreHint" object (a "▼ more" label over
// the view's foot) is shown while the content goes on below the view and hidden
// once the player has scrolled to its end.
#pragma once
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldSet.h"

namespace eng {

class ScrollRect : public Component, public IPointerHandler {
 public:
  // "content", "viewport", "moreHint" (paths), "vertical", "horizontal", "scrollSensitivity"
  void DeclareFields(FieldSet& f) override;
  void Awake() override;
  void Update() override;
  GameObject* content() const { return _content.get(); }
  GameObject* viewport() const;
  void SetContent(GameObject* content) { _content.object = content; }
  // 1 = top, 0 = bottom.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  void ScrollToTop() { SetVerticalNormalizedPosition(1); }
  // How far the content is scrolled down from its top position, canvas units.
  float scrollOffset() const;
  void SetScrollOffset(float offset);
  // The farthest scrollOffset (content height beyond the viewport's), never negative.
  float MaxScroll() const;
  // 0 = left, 1 = right.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  bool HandlesScroll() const override { return _vertical; }
  void OnScroll(const PointerEvent& e) override;

 private:
  float OffsetX() const;
  float MaxScrollX() const;
  void SetOffsetX(float offset);
  void MoveContent(Vec2 canvasDelta);
  ObjectRef _content, _viewport, _moreHint;
  bool _vertical = true, _horizontal = false;
  float _scrollSensitivity = 60;  // canvas units per wheel step
};

}  // namespace eng

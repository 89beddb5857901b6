// engine/ui: a vertical scroll view: drag moves "content" inside "viewport"
// (which clips), with the content's top at the viewport's top when scrolled up.
#pragma once
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldSet.h"

namespace eng {

class ScrollRect : public Component, public IPointerHandler {
 public:
  void DeclareFields(FieldSet& f) override;  // "content", "viewport" (paths), "vertical", "horizontal"
  void Awake() override;
  GameObject* content() const { return _content.get(); }
  GameObject* viewport() const;
  // 1 = top, 0 = bottom.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  void ScrollToTop() { SetVerticalNormalizedPosition(1); }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 private:
  float MaxScroll() const;
  ObjectRef _content, _viewport;
  bool _vertical = true, _horizontal = false;
};

}  // namespace eng

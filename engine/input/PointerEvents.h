// engine/input: what a component receives from the pointer. The mouse is the
// primary touch. The topmost raycast target under the pointer (or its nearest
// ancestor with a handler) gets the events; a tap is down + up on the same control.
// Drags go to the nearest ancestor-or-self whose handler says HandlesDrag (a
// scroll view receives the drag that starts on a button inside it), and so do
// wheel scrolls for HandlesScroll.
#pragma once
#include "engine/core/Math.h"

namespace eng {

struct PointerEvent {
  Vec2 screenPosition;   // window pixels, origin bottom-left, y up
  Vec2 canvasPosition;   // canvas units, origin at the canvas centre, y up
  Vec2 pressPosition;    // canvas position of the press
  Vec2 delta;            // canvas units moved since the last drag event
  float scroll = 0;      // wheel steps, positive away from the user (OnScroll only)
};

// Components that want pointer events derive from this as well as from Component.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  // Drag events reach only handlers that say they take drags.
  virtual bool HandlesDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual bool HandlesScroll() const { return false; }
  virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace eng

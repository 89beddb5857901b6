/*
 * Turns queued pointer positions into callbacks on scene objects. The Pointer calls only append to
 * a queue; Dispatch drains it, and for each event Handle raycasts the scene, settles the hover
 * change and then runs the press, drag or scroll step. _hovered, _pressed and _dragTarget carry a
 * gesture across events and frames as raw pointers, so a destroy listener clears them through
 * Forget. Dispatch has to run each frame even without events, because it also resets the per-frame
 * polling flags.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace eng {

namespace {

// Walks depth first and backwards through the children, so the last sibling wins, and a child wins
// over its parent's own graphic. The tests before the recursion cut the whole subtree: a point
// outside an enabled Mask misses the children even where they stick out of it.
GameObject* RaycastObject(GameObject& obj, Vec2 p) {
  if (!obj.activeSelf() || obj.IsDestroyed()) return nullptr;
  if (auto* group = obj.GetComponent<CanvasGroup>(); group && group->enabled() && !group->blocksRaycasts())
    return nullptr;
  if (auto* mask = obj.GetComponent<Mask>(); mask && mask->enabled() && !obj.rect().CanvasBounds().Contains(p))
    return nullptr;
  auto& children = obj.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = RaycastObject(**it, p)) return hit;
  for (auto& c : obj.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget())
      if (obj.rect().ContainsCanvasPoint(p)) return &obj;
  return nullptr;
}

// Disabled components are left out, so an object whose handlers are all disabled counts as having
// none and Nearest climbs on to its parent.
std::vector<IPointerHandler*> Handlers(GameObject& obj) {
  std::vector<IPointerHandler*> out;
  for (auto& c : obj.components())
    if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && c->enabled()) out.push_back(h);
  return out;
}

// Nearest ancestor-or-self with a handler that `wants`.
template <class Pred>
GameObject* Nearest(GameObject* obj, Pred wants) {
  for (GameObject* o = obj; o && !o->IsSceneRoot(); o = o->parent())
    for (IPointerHandler* h : Handlers(*o))
      if (wants(*h)) return o;
  return nullptr;
}

template <class Fn>
void Send(GameObject* obj, Fn fn) {
  if (!obj) return;
  // Collected first: a handler may add components or change the tree.
  for (IPointerHandler* h : Handlers(*obj)) fn(*h);
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

Input::Input() : _alive(std::make_shared<Input*>(this)) {}
Input::~Input() { *_alive = nullptr; }

void Input::PointerMove(Vec2 screen) { _queue.push_back({Kind::Move, screen}); }
void Input::PointerDown(Vec2 screen) { _queue.push_back({Kind::Down, screen}); }
void Input::PointerUp(Vec2 screen) { _queue.push_back({Kind::Up, screen}); }
void Input::PointerScroll(Vec2 screen, float steps) { _queue.push_back({Kind::Scroll, screen, steps}); }

GameObject* Input::Raycast(Scene& scene, Vec2 canvasPoint) {
  auto& top = scene.root().children();
  for (auto it = top.rbegin(); it != top.rend(); ++it)
    if (GameObject* hit = RaycastObject(**it, canvasPoint)) return hit;
  return nullptr;
}

// One non-interactable group anywhere above is enough; an interactable group nearer to the object
// does not undo it. Null yields true, so a missed raycast passes through Handle unchanged.
bool Input::IsInteractable(const GameObject* obj) {
  for (const GameObject* o = obj; o; o = o->parent())
    if (auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled() && !group->interactable())
      return false;
  return true;
}

Canvas* Input::FindCanvas(Scene& scene) { return scene.FindObjectOfType<Canvas>(); }

void Input::Watch(Scene& scene) {
  if (_scene == &scene) return;
  _scene = &scene;
  _hovered = _pressed = _dragTarget = nullptr;
  _dragging = false;
  // The listener stays with the scene, so it must cope with this Input being gone: the weak
  // pointer then fails to lock, and the destructor also nulls the shared slot.
  std::weak_ptr<Input*> alive = _alive;
  scene.AddDestroyListener([alive](GameObject& obj) {
    if (auto self = alive.lock(); self && *self) (*self)->Forget(obj);
  });
}

void Input::Forget(GameObject& obj) {
  if (_hovered == &obj) _hovered = nullptr;
  if (_pressed == &obj) _pressed = nullptr;
  if (_dragTarget == &obj) {
    _dragTarget = nullptr;
    _dragging = false;
  }
}

bool Input::hasQueuedPress() const {
  return std::any_of(_queue.begin(), _queue.end(), [](const Event& e) { return e.kind == Kind::Down || e.kind == Kind::Up; });
}

void Input::Dispatch(Scene& scene) {
  Watch(scene);
  // Reset before the empty check, so a frame without events reports no press or release. A down
  // and an up in one batch leave both flags true.
  _downThisFrame = _upThisFrame = _anyEvent = false;
  if (_queue.empty()) return;
  Canvas* canvas = FindCanvas(scene);
  while (!_queue.empty()) {
    // Copied and removed before handling, so an event queued by a handler is processed in this
    // same loop.
    Event e = _queue.front();
    _queue.pop_front();
    Handle(scene, canvas, e);
  }
}

void Input::Handle(Scene& scene, Canvas* canvas, const Event& e) {
  _anyEvent = true;
  _position = e.screen;
  Vec2 cp = canvas ? canvas->ScreenToCanvas(e.screen) : e.screen;
  _lastPointerCanvas = cp;
  GameObject* hit = Raycast(scene, cp);
  if (!IsInteractable(hit)) hit = nullptr;  // caught, but nothing reacts
  GameObject* target = Nearest(hit, [](IPointerHandler&) { return true; });
  PointerEvent pe{e.screen, cp, _pressCanvas, {0, 0}};
  if (e.kind != Kind::Scroll) Hover(target, pe);
  switch (e.kind) {
    case Kind::Move:
      if (_held) MoveWhilePressed(pe);
      break;
    case Kind::Down:
      if (_held) Release(target, pe);  // a lost release: end the old press first
      _held = true;
      _downThisFrame = true;
      _pressed = target;
      _pressCanvas = _lastCanvas = cp;
      if (target) _pressedBoundsAtPress = target->rect().CanvasBounds();
      // pe was filled with the previous press, which suits the Release above; from here on it must
      // carry the new one.
      pe.pressPosition = cp;
      _dragTarget = Nearest(hit, [](IPointerHandler& h) { return h.HandlesDrag(); });
      _dragging = false;
      _clickEligible = true;
      Send(_pressed, [&](IPointerHandler& h) { h.OnPointerDown(pe); });
      break;
    case Kind::Up:
      if (!_held) break;
      // A release can arrive far from the last move, so it first counts as a move. Down at (0,0)
      // and up at (30,0) over a drag target gives begin, drag and end in this one event, and no
      // click.
      MoveWhilePressed(pe);
      Release(target, pe);
      break;
    case Kind::Scroll:
      pe.scroll = e.steps;
      Send(Nearest(hit, [](IPointerHandler& h) { return h.HandlesScroll(); }),
           [&](IPointerHandler& h) { h.OnScroll(pe); });
      break;
  }
}

void Input::Hover(GameObject* target, const PointerEvent& pe) {
  if (target == _hovered) return;
  GameObject* old = _hovered;
  _hovered = target;
  Send(old, [&](IPointerHandler& h) { h.OnPointerExit(pe); });
  Send(target, [&](IPointerHandler& h) { h.OnPointerEnter(pe); });
}

void Input::MoveWhilePressed(const PointerEvent& pe) {
  if (!_dragging && _dragTarget && Distance(pe.canvasPosition, _pressCanvas) >= kDragThreshold) {
    _dragging = true;
    _clickEligible = false;
    PointerEvent begin = pe;
    begin.delta = pe.canvasPosition - _pressCanvas;
    Send(_dragTarget, [&](IPointerHandler& h) { if (h.HandlesDrag()) h.OnBeginDrag(begin); });
    // The control under the finger lets go: the drag belongs to the scroll view now.
    if (_pressed && _pressed != _dragTarget) {
      GameObject* released = _pressed;
      // Cleared before the callback, so that Release does not send a second OnPointerUp.
      _pressed = nullptr;
      Send(released, [&](IPointerHandler& h) { h.OnPointerUp(pe); });
    }
  }
  if (!_dragging) return;
  PointerEvent drag = pe;
  // Begin reports the whole way from the press, this the step since the last drag. On the first
  // drag _lastCanvas is still the press point, so both are equal.
  drag.delta = pe.canvasPosition - _lastCanvas;
  _lastCanvas = pe.canvasPosition;
  if (drag.delta.x != 0 || drag.delta.y != 0)
    Send(_dragTarget, [&](IPointerHandler& h) { if (h.HandlesDrag()) h.OnDrag(drag); });
}

// A control that slides (a dialog coming in) can leave a finger that has not
// moved: the press was on it, so the tap is its, unless something now covers it.
bool Input::MovedFromUnderStillFinger(GameObject& pressed, const PointerEvent& pe) const {
  if (Distance(pe.canvasPosition, _pressCanvas) >= kDragThreshold) return false;
  if (!pressed.activeInHierarchy() || !IsInteractable(&pressed)) return false;
  Rect now = pressed.rect().CanvasBounds();
  Vec2 moved = now.Center() - _pressedBoundsAtPress.Center();
  if (moved.x == 0 && moved.y == 0) return false;
  if (!_scene) return false;
  // Tests the control's new centre, not the finger. With the centre at (0,-200) on press and (0,0)
  // on release, the ray goes to (0,0), and the tap counts if it hits the control or a descendant.
  GameObject* onTop = Raycast(*_scene, now.Center());
  for (GameObject* o = onTop; o; o = o->parent())
    if (o == &pressed) return true;
  return false;
}

void Input::Release(GameObject* target, const PointerEvent& pe) {
  _held = false;
  _upThisFrame = true;
  if (_dragging) Send(_dragTarget, [&](IPointerHandler& h) { if (h.HandlesDrag()) h.OnEndDrag(pe); });
  // Read after OnEndDrag, so a pointer that Forget cleared meanwhile is seen as null. The state is
  // then reset before up and click are sent, so those handlers find no press in progress.
  GameObject* pressed = _pressed;
  bool click = _clickEligible && pressed && (pressed == target || MovedFromUnderStillFinger(*pressed, pe));
  _pressed = _dragTarget = nullptr;
  _dragging = false;
  _clickEligible = false;
  Send(pressed, [&](IPointerHandler& h) { h.OnPointerUp(pe); });
  if (click) Send(pressed, [&](IPointerHandler& h) { h.OnPointerClick(pe); });
}

}  // namespace eng

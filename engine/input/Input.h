// engine/input: pointer state and dispatch. The window backend and the script
// runner feed the same queue (PointerMove/Down/Up/Scroll, screen pixels with the
// origin at the bottom-left); Dispatch runs at the start of each frame: per event
// it converts the point to canvas space through the scene's Canvas, raycasts the
// scene and sends enter/exit (hover change), down (to the hit), up (to the
// pressed object), click (released over the object that was pressed, or
// a still finger whose control slid away under it), and
// begin-drag/drag/end-drag once the pointer moved kDragThreshold canvas units
// while pressed. Events go to the nearest ancestor-or-self of the hit that has an
// enabled IPointerHandler, to every such handler on that object; drags and wheel
// scrolls to the nearest one whose handler takes them. A drag cancels the click.
// Polling state (Unity-like GetMouseButtonDown) is what TouchManager reads.
// Nothing here knows the game.
#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Scene;
class GameObject;
class Canvas;
class IPointerHandler;
struct PointerEvent;

class Input {
 public:
  static constexpr float kDragThreshold = 10;  // canvas units

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Screen pixels, origin bottom-left.
  void PointerMove(Vec2 screen);
  void PointerDown(Vec2 screen);
  void PointerUp(Vec2 screen);
  // Wheel steps at a point, positive away from the user.
  void PointerScroll(Vec2 screen, float steps);
  bool hasQueuedEvents() const { return !_queue.empty(); }
  // A press or a release waits in the queue (the loop answers those at once).
  bool hasQueuedPress() const;

  // Processes the queued events for this frame against `scene` (one scene per Input).
  void Dispatch(Scene& scene);

  // Polled state for this frame.
  bool GetMouseButtonDown() const { return _downThisFrame; }
  bool GetMouseButtonUp() const { return _upThisFrame; }
  bool GetMouseButton() const { return _held; }
  Vec2 mousePosition() const { return _position; }  // screen pixels, bottom-left origin
  bool anyEventThisFrame() const { return _anyEvent; }
  // Where the pointer is over the canvas (canvas space), as of the last event.
  Vec2 canvasPosition() const { return _lastPointerCanvas; }

  // The topmost raycast target at a canvas point (null when none): active, enabled
  // Graphics with raycastTarget, later siblings first, clipped by Masks; a
  // CanvasGroup with blocksRaycasts off lets the ray pass through its subtree.
  static GameObject* Raycast(Scene& scene, Vec2 canvasPoint);
  // False when a CanvasGroup above `obj` is not interactable: the object still
  // catches the ray (nothing below it is hit) but gets no events.
  static bool IsInteractable(const GameObject* obj);
  // The canvas the scene draws on (its first Canvas component).
  static Canvas* FindCanvas(Scene& scene);

  GameObject* hovered() const { return _hovered; }
  GameObject* pressed() const { return _pressed; }
  bool dragging() const { return _dragging; }

 private:
  enum class Kind { Move, Down, Up, Scroll };
  struct Event {
    Kind kind;
    Vec2 screen;
    float steps = 0;
  };
  void Watch(Scene& scene);
  void Forget(GameObject& obj);
  void Handle(Scene& scene, Canvas* canvas, const Event& e);
  void Hover(GameObject* target, const PointerEvent& pe);
  void MoveWhilePressed(const PointerEvent& pe);
  void Release(GameObject* target, const PointerEvent& pe);
  bool MovedFromUnderStillFinger(GameObject& pressed, const PointerEvent& pe) const;

  std::deque<Event> _queue;
  Vec2 _position;
  bool _held = false, _downThisFrame = false, _upThisFrame = false, _anyEvent = false;
  GameObject* _hovered = nullptr;
  GameObject* _pressed = nullptr;
  GameObject* _dragTarget = nullptr;
  bool _dragging = false, _clickEligible = false;
  Vec2 _pressCanvas, _lastCanvas, _lastPointerCanvas;
  Rect _pressedBoundsAtPress;
  Scene* _scene = nullptr;
  std::shared_ptr<Input*> _alive;  // the scene's destroy listener checks this
};

}  // namespace eng

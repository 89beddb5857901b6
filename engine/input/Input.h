// engine/input: pointer state and dispatch. The window backend and the script
// runner feed the same queue (PointerMove/Down/Up); Dispatch runs at the start of
// each frame: it raycasts the scene and sends enter/down/up/click/exit/drag.
// Polling state (Unity-like GetMouseButtonDown) is what TouchManager reads.
#pragma once
#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Scene;
class GameObject;
class Canvas;

class Input {
 public:
  // Screen pixels, origin bottom-left.
  void PointerMove(Vec2 screen);
  void PointerDown(Vec2 screen);
  void PointerUp(Vec2 screen);

  // Processes the queued events for this frame against `scene`.
  void Dispatch(Scene& scene);

  // Polled state for this frame.
  bool GetMouseButtonDown() const { return _downThisFrame; }
  bool GetMouseButtonUp() const { return _upThisFrame; }
  bool GetMouseButton() const { return _held; }
  Vec2 mousePosition() const { return _position; }  // screen pixels, bottom-left origin
  bool anyEventThisFrame() const { return _anyEvent; }

  // The topmost raycast target at a canvas point (null when none), ignoring
  // objects under a CanvasGroup that blocks nothing or is not interactable.
  static GameObject* Raycast(Scene& scene, Vec2 canvasPoint);
  // The canvas the scene draws on (its first Canvas component).
  static Canvas* FindCanvas(Scene& scene);

 private:
  enum class Kind { Move, Down, Up };
  struct Event {
    Kind kind;
    Vec2 screen;
  };
  std::deque<Event> _queue;
  Vec2 _position;
  bool _held = false, _downThisFrame = false, _upThisFrame = false, _anyEvent = false;
  GameObject* _hovered = nullptr;
  GameObject* _pressed = nullptr;
  bool _dragging = false;
  Vec2 _pressCanvas, _lastCanvas;
};

}  // namespace eng

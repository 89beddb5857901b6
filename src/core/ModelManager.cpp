/*
 * Turns a mouse press and release into a named direction and runs the callback stored for it.
 * UpdateTask has to run each frame while IsFlick is on, because the press position is kept from
 * one frame until the release in a later one.
 */
#include "core/ModelManager.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldSet.h"

void ModelManager::DeclareFields(eng::FieldSet& f) { f.Add("IsFlick", _buildFlick); }

void ModelManager::Initialize() {
  ScreenSize = app().renderer().OutputSize();
  IsFlick = _buildFlick;
}

void ModelManager::UpdateTask() {
  if (IsFlick) Flick();
}

void ModelManager::AddGestureCallback(FlickDirection direct, std::function<void()> callback) {
  // The first callback for a direction stays; remove it before adding another.
  if (_gestureCallbacks.count(direct)) return;
  _gestureCallbacks[direct] = std::move(callback);
}

void ModelManager::RemoveGetstureCallback(FlickDirection direct) { _gestureCallbacks.erase(direct); }

void ModelManager::Flick() {
  auto& input = app().input();
  eng::Vec2 p = input.mousePosition();
  if (input.GetMouseButtonDown()) touchStartPos = {p.x, p.y, 0};
  if (input.GetMouseButtonUp()) {
    touchEndPos = {p.x, p.y, 0};
    Classify(touchStartPos, touchEndPos);
  }
}

std::string ModelManager::ClassifyFlick(eng::Vec3 start, eng::Vec3 end) {
  if (start.y > 1150) return "";  // presses in the top band of the screen are not gestures
  float dx = end.x - start.x, dy = end.y - start.y;
  // The longer axis decides, and it must move more than 30 pixels: 50 across and 20 up is "right",
  // exactly 30 across is empty. Equal lengths, such as no movement, give "touch".
  if (std::fabs(dy) < std::fabs(dx)) return dx > 30 ? "right" : dx < -30 ? "left" : "";
  if (std::fabs(dy) > std::fabs(dx)) return dy > 30 ? "up" : dy < -30 ? "down" : "";
  return "touch";
}

void ModelManager::Classify(eng::Vec3 start, eng::Vec3 end) {
  Direction = ClassifyFlick(start, end);
  FlickDirection dir;
  if (Direction == "right") dir = FlickDirection::Right;
  else if (Direction == "left") dir = FlickDirection::Left;
  else return;
  auto it = _gestureCallbacks.find(dir);
  if (it != _gestureCallbacks.end() && it->second) {
    // Runs a copy, since the callback may change the layer, which erases the entry from the map.
    auto cb = it->second;
    cb();
  }
}

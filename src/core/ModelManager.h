// Flick gestures, run as a per-frame task of the game controller. Recognition
// stays off unless a build switches IsFlick on.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "core/Singleton.h"
#include "engine/core/Math.h"

class ModelManager : public Singleton<ModelManager> {
 public:
  enum class FlickDirection : int32_t { Right = 0, Left = 1 };

  void DeclareFields(eng::FieldSet& f) override;
  void Initialize();
  void UpdateTask();
  void AddGestureCallback(FlickDirection direct, std::function<void()> callback);
  void RemoveGetstureCallback(FlickDirection direct);
  bool HasGestureCallback(FlickDirection direct) const { return _gestureCallbacks.count(direct) > 0; }
  // Classifies a press-release pair (screen pixels, y up) and runs the callback.
  void Classify(eng::Vec3 start, eng::Vec3 end);
  // "right", "left", "up", "down", "touch" or empty.
  static std::string ClassifyFlick(eng::Vec3 start, eng::Vec3 end);

  bool IsFlick = false;
  eng::Vec2 ScreenSize;
  eng::Vec3 touchStartPos, touchEndPos;
  std::string Direction;

 private:
  void Flick();
  bool _buildFlick = false;  // editor-set: a build that wants flick paging
  std::map<FlickDirection, std::function<void()>> _gestureCallbacks;
};

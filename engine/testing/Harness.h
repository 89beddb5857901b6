// engine/testing: drives an App in virtual time for tests and scripts. Taps go
// through the real input path (Input queue -> raycast -> handlers), so a control
// that something covers cannot be tapped here either. Knows nothing of the game.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Math.h"

namespace eng {

class GameObject;
class ComponentRegistry;

class Harness {
 public:
  explicit Harness(AppConfig config);
  ~Harness();
  App& app() { return *_app; }

  bool LoadScene(const std::string& file, const ComponentRegistry& registry);
  // One frame of 1/60 s.
  void Step();
  // One frame of `dt` seconds of real time, as a browser's animation frame gives it:
  // the window's events, then the tick. Never waits.
  void StepFor(float dt);
  void Advance(float seconds);
  // Steps until `pred` holds; false after `maxSeconds` of virtual time, or at once
  // when the app has been asked to quit.
  bool AdvanceUntil(const std::function<bool()>& pred, float maxSeconds);

  GameObject* Find(const std::string& path) const;
  // Press and release at the centre of the object at `path`. False (and a reason
  // in lastError()) when the object is missing or not shown.
  bool Tap(const std::string& path);
  // Canvas point with the origin at the top-left, y down.
  void TapAtTopLeft(Vec2 topLeft);
  // Canvas point in canvas space (centre origin, y up).
  void TapAtCanvas(Vec2 canvasPoint);
  bool Drag(const std::string& path, Vec2 deltaTopLeft, float seconds);

  // A pointer gesture as a list of actions, each followed by one frame: played at
  // once by Tap and Drag, or one frame at a time by a script stepped from outside.
  using Gesture = std::vector<std::function<void()>>;
  Gesture TapGesture(Vec2 canvasPoint);
  Gesture DragGesture(Vec2 startCanvas, Vec2 deltaTopLeft, float seconds);
  void Play(const Gesture& gesture);
  // The centre of the shown object at `path` (canvas space); none, with a reason in
  // lastError(), when it is missing or not shown.
  std::optional<Vec2> ShownCentre(const std::string& path);
  Vec2 TopLeftToCanvas(Vec2 topLeft);
  bool Screenshot(const std::string& pngPath);
  // Like Screenshot, the file deflated and written on a thread of its own;
  // FinishScreenshots waits for those and says whether each could be written.
  bool ScreenshotInBackground(const std::string& pngPath);
  bool FinishScreenshots();

  // Every log line since the harness started (or since ClearLog).
  const std::vector<std::string>& logLines() const { return _log; }
  bool LogContains(const std::string& text, size_t fromLine = 0) const;
  void ClearLog() { _log.clear(); }
  const std::string& lastError() const { return _lastError; }
  // In a window, scripts run in real time: each step handles the window's events
  // and waits for the frame.
  void SetRealtime(bool on) { _realtime = on; }

 private:
  Vec2 CanvasToScreen(Vec2 canvasPoint);
  std::unique_ptr<App> _app;
  std::vector<std::string> _log;
  int _logListener = 0;
  std::string _lastError;
  bool _realtime = false;
};

}  // namespace eng

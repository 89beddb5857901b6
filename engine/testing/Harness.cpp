/*
 * Drives an App frame by frame and feeds it pointer input, so a test or script controls both time
 * and touch. Loops such as Advance, AdvanceUntil and Play all go through Step, which ticks the app
 * by the fixed step; StepFor takes its frame time from the caller. A path is resolved to a canvas
 * point, turned into a list of actions, and converted to screen space before it reaches the input.
 * Log lines are collected from before the App exists until after it is gone.
 */
#include "engine/testing/Harness.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransport.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace eng {

Harness::Harness(AppConfig config) {
  // Registered before the App is created, so what its construction and Init log is kept too.
  _logListener = AddLogListener([this](LogLevel, std::string_view line) { _log.emplace_back(line); });
  // Read before config is moved into the App on the next line.
  bool headless = config.headless;
  _app = std::make_unique<App>(std::move(config));
  _app->Init();
  // Headless runs draw only for screenshots: virtual time then runs at full speed.
  if (headless && _app->rendererIfAny()) _app->renderer().SetAutoDraw(false);
}

// The App goes first: lines it logs while closing still need the listener and _log.
Harness::~Harness() {
  _app.reset();
  RemoveLogListener(_logListener);
}

bool Harness::LoadScene(const std::string& file, const ComponentRegistry& registry) {
  return _app->LoadScene(file, registry);
}

void Harness::Step() {
  uint32_t start = _realtime ? SDL_GetTicks() : 0;
  if (_realtime) _app->PollEvents(false);  // the window's close, SIGTERM, F11
  _app->Tick(Clock::kFixedStep);
  if (_realtime) {
    uint32_t spent = SDL_GetTicks() - start;
    // Fills the frame to 16 ms: a tick that took 5 ms waits 11, one that took 20 does not wait.
    if (spent < 16) SDL_Delay(16 - spent);
  } else if (_app->http().InFlight() > 0 && _app->http().Transport().RunsInRealTime()) {
    // Virtual time would outrun a real network: let the transfer breathe.
    SDL_Delay(1);
  }
}

void Harness::Advance(float seconds) {
  // Rounds to the nearest whole frame: 0.5 s is 30 steps, 0.02 s (1.2 frames) is one.
  int steps = int(seconds / Clock::kFixedStep + 0.5f);
  for (int i = 0; i < steps && !_app->quitRequested(); ++i) Step();
}

bool Harness::AdvanceUntil(const std::function<bool()>& pred, float maxSeconds) {
  int steps = int(maxSeconds / Clock::kFixedStep + 0.5f);
  // One more check than steps, so the state after the last frame is looked at and a maxSeconds of
  // 0 still checks once.
  for (int i = 0; i <= steps && !_app->quitRequested(); ++i) {
    if (pred()) return true;
    // The predicate itself may have asked for the quit.
    if (_app->quitRequested()) return false;  // nothing more will happen
    if (i < steps) Step();
  }
  return false;
}

GameObject* Harness::Find(const std::string& path) const { return _app->scene().FindPath(path); }

Vec2 Harness::CanvasToScreen(Vec2 canvasPoint) {
  if (Canvas* canvas = Input::FindCanvas(_app->scene())) return canvas->CanvasToScreen(canvasPoint);
  return canvasPoint;
}

void Harness::StepFor(float dt) {
  _app->PollEvents(false);  // the window's close and keys; the pointer is the script's
  _app->Tick(dt);
}

Harness::Gesture Harness::TapGesture(Vec2 canvasPoint) {
  Vec2 screen = CanvasToScreen(canvasPoint);
  // Press and release are separate actions, so a frame runs between them. The screen point is
  // fixed when the gesture is built; a drag converts its points as each action runs.
  return {[this, screen] {
            _app->input().PointerMove(screen);
            _app->input().PointerDown(screen);
          },
          [this, screen] { _app->input().PointerUp(screen); }};
}

Harness::Gesture Harness::DragGesture(Vec2 start, Vec2 delta, float seconds) {
  Vec2 deltaCanvas{delta.x, -delta.y};  // script deltas are y down
  Gesture g{[this, start] {
    _app->input().PointerMove(CanvasToScreen(start));
    _app->input().PointerDown(CanvasToScreen(start));
  }};
  // At 0.3 s this is 18 moves, 20 actions with press and release. At least one move is made even
  // for 0 seconds.
  int steps = std::max(1, int(seconds / Clock::kFixedStep + 0.5f));
  for (int i = 1; i <= steps; ++i) {
    Vec2 at = start + deltaCanvas * (float(i) / float(steps));
    g.push_back([this, at] { _app->input().PointerMove(CanvasToScreen(at)); });
  }
  g.push_back([this, end = start + deltaCanvas] { _app->input().PointerUp(CanvasToScreen(end)); });
  return g;
}

void Harness::Play(const Gesture& gesture) {
  for (const auto& action : gesture) {
    action();
    Step();
  }
}

std::optional<Vec2> Harness::ShownCentre(const std::string& path) {
  GameObject* obj = Find(path);
  if (!obj || !obj->activeInHierarchy()) {
    _lastError = obj ? path + " is not shown" : "no object at " + path;
    return std::nullopt;
  }
  return obj->rect().CanvasBounds().Center();
}

Vec2 Harness::TopLeftToCanvas(Vec2 topLeft) {
  Canvas* canvas = Input::FindCanvas(_app->scene());
  return canvas ? canvas->TopLeftToCanvas(topLeft) : topLeft;
}

void Harness::TapAtCanvas(Vec2 canvasPoint) { Play(TapGesture(canvasPoint)); }

void Harness::TapAtTopLeft(Vec2 topLeft) { TapAtCanvas(TopLeftToCanvas(topLeft)); }

bool Harness::Tap(const std::string& path) {
  auto centre = ShownCentre(path);
  if (centre) TapAtCanvas(*centre);
  return centre.has_value();
}

bool Harness::Drag(const std::string& path, Vec2 delta, float seconds) {
  auto start = ShownCentre(path);
  if (start) Play(DragGesture(*start, delta, seconds));
  return start.has_value();
}

bool Harness::Screenshot(const std::string& pngPath) { return _app->renderer().SaveScreenshot(pngPath); }
bool Harness::ScreenshotInBackground(const std::string& pngPath) {
  return _app->renderer().SaveScreenshot(pngPath, true);
}
// Without a renderer no screenshot can be waiting, which counts as success.
bool Harness::FinishScreenshots() { return !_app->rendererIfAny() || _app->renderer().FinishScreenshots(); }

bool Harness::LogContains(const std::string& text, size_t fromLine) const {
  for (size_t i = fromLine; i < _log.size(); ++i)
    if (_log[i].find(text) != std::string::npos) return true;
  return false;
}

}  // namespace eng

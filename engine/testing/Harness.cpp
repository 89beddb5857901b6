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
  _logListener = AddLogListener([this](LogLevel, std::string_view line) { _log.emplace_back(line); });
  bool headless = config.headless;
  _app = std::make_unique<App>(std::move(config));
  _app->Init();
  // Headless runs draw only for screenshots: virtual time then runs at full speed.
  if (headless && _app->rendererIfAny()) _app->renderer().SetAutoDraw(false);
}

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
    if (spent < 16) SDL_Delay(16 - spent);
  } else if (_app->http().InFlight() > 0 && _app->http().Transport().RunsInRealTime()) {
    // Virtual time would outrun a real network: let the transfer breathe.
    SDL_Delay(1);
  }
}

void Harness::Advance(float seconds) {
  int steps = int(seconds / Clock::kFixedStep + 0.5f);
  for (int i = 0; i < steps && !_app->quitRequested(); ++i) Step();
}

bool Harness::AdvanceUntil(const std::function<bool()>& pred, float maxSeconds) {
  int steps = int(maxSeconds / Clock::kFixedStep + 0.5f);
  for (int i = 0; i <= steps && !_app->quitRequested(); ++i) {
    if (pred()) return true;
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

void Harness::TapAtCanvas(Vec2 canvasPoint) {
  Vec2 screen = CanvasToScreen(canvasPoint);
  auto& input = _app->input();
  input.PointerMove(screen);
  input.PointerDown(screen);
  Step();
  input.PointerUp(screen);
  Step();
}

void Harness::TapAtTopLeft(Vec2 topLeft) {
  Canvas* canvas = Input::FindCanvas(_app->scene());
  TapAtCanvas(canvas ? canvas->TopLeftToCanvas(topLeft) : topLeft);
}

bool Harness::Tap(const std::string& path) {
  GameObject* obj = Find(path);
  if (!obj) {
    _lastError = "no object at " + path;
    return false;
  }
  if (!obj->activeInHierarchy()) {
    _lastError = path + " is not shown";
    return false;
  }
  TapAtCanvas(obj->rect().CanvasBounds().Center());
  return true;
}

bool Harness::Drag(const std::string& path, Vec2 delta, float seconds) {
  GameObject* obj = Find(path);
  if (!obj || !obj->activeInHierarchy()) {
    _lastError = obj ? path + " is not shown" : "no object at " + path;
    return false;
  }
  Vec2 start = obj->rect().CanvasBounds().Center();
  Vec2 deltaCanvas{delta.x, -delta.y};  // script deltas are y down
  auto& input = _app->input();
  input.PointerMove(CanvasToScreen(start));
  input.PointerDown(CanvasToScreen(start));
  Step();
  int steps = std::max(1, int(seconds / Clock::kFixedStep + 0.5f));
  for (int i = 1; i <= steps; ++i) {
    input.PointerMove(CanvasToScreen(start + deltaCanvas * (float(i) / float(steps))));
    Step();
  }
  input.PointerUp(CanvasToScreen(start + deltaCanvas));
  Step();
  return true;
}

bool Harness::Screenshot(const std::string& pngPath) { return _app->renderer().SaveScreenshot(pngPath); }

bool Harness::LogContains(const std::string& text, size_t fromLine) const {
  for (size_t i = fromLine; i < _log.size(); ++i)
    if (_log[i].find(text) != std::string::npos) return true;
  return false;
}

}  // namespace eng

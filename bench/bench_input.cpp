// How long a tap waits for its first visual answer: a press is pushed into SDL's
// event queue over the title screen's music switch, and the game's own loop
// (App::RunOnce, as a player's window runs it) goes on until it has presented the
// frame that shows the switch pressed (it shrinks). The finger lifts (the music
// goes off or on again), and the loop runs on for a random part of a frame so the
// next press lands anywhere in the frame's cycle. The floor, in the same
// window: an event pushed, taken from the queue, one cleared frame presented.
// Counters: median and p99 of event -> present in ms, for the engine and the floor,
// and ratio = engine median / floor median. The target is one frame (16.7 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameScriptHooks.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/input/Input.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x, e.button.y = y;
  }
  SDL_PushEvent(&e);
}

// Window point (top-left origin, y down) of a canvas point.
SDL_Point WindowPoint(eng::App& app, eng::Vec2 canvasPoint) {
  eng::Renderer& r = app.renderer();
  eng::Canvas* canvas = eng::Input::FindCanvas(app.scene());
  eng::Vec2 screen = canvas ? canvas->CanvasToScreen(canvasPoint) : canvasPoint;
  eng::Vec2 ppp = r.PixelsPerPoint(), out = r.OutputSize();
  return {int(screen.x / ppp.x), int((out.y - screen.y) / ppp.y)};
}

// Runs the loop until it has drawn once (at most half a second); the time of that
// draw's end.
Clock::time_point RunUntilDrawn(eng::App& app) {
  uint64_t before = app.renderer().drawCount();
  auto start = Clock::now();
  while (app.renderer().drawCount() == before && MsSince(start) < 500) app.RunOnce(true);
  return Clock::now();
}

void RunFor(eng::App& app, double ms) {
  auto start = Clock::now();
  while (MsSince(start) < ms) app.RunOnce(true);
}

}  // namespace

static void Tap_FirstVisualChange(benchmark::State& state) {
  eng::SetLogQuiet(true);
  eng::AppConfig config;
  config.assetsDir = JIKENBO_ASSETS;
  config.build = "case";
  config.dataDir = (std::filesystem::temp_directory_path() / "jikenbo_bench_tap").string();
  std::filesystem::remove_all(config.dataDir);
  config.windowWidth = 750;
  config.windowHeight = 1334;
  config.seed = 7;
  eng::ComponentRegistry registry;
  RegisterGameComponents(registry);
  eng::Harness h(config);
  if (!h.app().rendererIfAny() || !h.LoadScene("scenes/case.json", registry)) {
    state.SkipWithError("no window");
    return;
  }
  eng::ScriptRunner reach(h, MakeGameScriptHooks(), "");
  if (!reach.Parse("until layer TopLayer 10\nwait 1\n") || !reach.Run()) {
    state.SkipWithError("the title screen could not be reached");
    return;
  }
  const std::string button = "Canvas/Layers/TopLayer/btn_music";
  auto centre = h.ShownCentre(button);
  if (!centre) {
    state.SkipWithError(("no " + button).c_str());
    return;
  }
  eng::App& app = h.app();
  SDL_Point on = WindowPoint(app, *centre);
  std::mt19937 random(1);
  std::uniform_int_distribution<int> phaseMs(0, 16);
  std::vector<double> engine, floor;
  RunUntilDrawn(app);
  for (auto _ : state) {
    PushMouse(SDL_MOUSEMOTION, on.x, on.y);
    auto t = Clock::now();
    PushMouse(SDL_MOUSEBUTTONDOWN, on.x, on.y);
    engine.push_back(std::chrono::duration<double, std::milli>(RunUntilDrawn(app) - t).count());
    PushMouse(SDL_MOUSEBUTTONUP, on.x, on.y);
    RunFor(app, 100);
    SDL_Delay(Uint32(phaseMs(random)));

    SDL_Renderer* r = app.renderer().sdl();
    t = Clock::now();
    PushMouse(SDL_MOUSEMOTION, on.x, on.y);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    floor.push_back(MsSince(t));
    app.renderer().ForceRedraw();
    RunFor(app, 50);
  }
  double median = Percentile(engine, 0.5), floorMedian = Percentile(floor, 0.5);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = Percentile(engine, 0.99);
  state.counters["floor_ms"] = floorMedian;
  state.counters["floor_p99_ms"] = Percentile(floor, 0.99);
  state.counters["ratio"] = floorMedian > 0 ? median / floorMedian : 0;
}
BENCHMARK(Tap_FirstVisualChange)->Iterations(60)->Unit(benchmark::kMillisecond);

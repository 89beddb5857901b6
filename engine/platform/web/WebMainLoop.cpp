#include "engine/platform/web/WebMainLoop.h"

#include <emscripten/emscripten.h>

#include "engine/app/App.h"
#include "engine/render/Renderer.h"

// Module.jikenboFrames: the totals, and the last drawn frames' times one by one (the
// page's test takes their median per screen; at most 4096 are kept).
// clang-format off
EM_JS(void, jikenbo_publish_frame_cost, (double drawn, double drawnMs, double passes, double passesMs, double lastMs), {
  var f = Module.jikenboFrames || (Module.jikenboFrames = { times: [] });
  f.drawn = drawn; f.drawnMs = drawnMs; f.passes = passes; f.passesMs = passesMs;
  if (lastMs >= 0) {
    if (f.times.length >= 4096) f.times.shift();
    f.times.push(lastMs);
  }
});
// clang-format on

namespace eng::web {
namespace {

struct LoopState {
  App* app = nullptr;
  std::function<void()> onQuit;
  // What the page's frames cost in C++: loop passes that drew and the time they took.
  double drawnFrames = 0, drawnMs = 0, passes = 0, passesMs = 0;
};

LoopState g_loop;

// The page reads these (Module.jikenboFrames) to weigh a frame against the desktop's.
void PublishFrameCost(const LoopState& s, double lastDrawnMs) {
  jikenbo_publish_frame_cost(s.drawnFrames, s.drawnMs, s.passes, s.passesMs, lastDrawnMs);
}

void Frame() {
  App& app = *g_loop.app;
  const uint64_t drawsBefore = app.rendererIfAny() ? app.rendererIfAny()->drawCount() : 0;
  const double start = emscripten_get_now();
  app.RunOnce(false);
  const double spent = emscripten_get_now() - start;
  g_loop.passes += 1;
  g_loop.passesMs += spent;
  if (app.rendererIfAny() && app.rendererIfAny()->drawCount() != drawsBefore) {
    g_loop.drawnFrames += 1;
    g_loop.drawnMs += spent;
    PublishFrameCost(g_loop, spent);
  }
  if (!app.quitRequested()) return;
  emscripten_cancel_main_loop();
  app.Shutdown();
  if (g_loop.onQuit) g_loop.onQuit();
}

}  // namespace

void StartMainLoop(App& app, std::function<void()> onQuit) {
  g_loop = LoopState{&app, std::move(onQuit)};
  // The first frame has been drawn: the page's load time ends here (Module.jikenboFirstFrame,
  // milliseconds since navigation).
  EM_ASM({ Module.jikenboFirstFrame = performance.now(); });
  PublishFrameCost(g_loop, -1);
  // 0 fps: the browser's animation frames; 0: do not simulate an endless loop, main returns.
  emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace eng::web

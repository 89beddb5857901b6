#include "engine/platform/web/WebMainLoop.h"

#include <emscripten/emscripten.h>

#include "engine/app/App.h"

namespace eng::web {
namespace {

struct LoopState {
  App* app = nullptr;
  std::function<void()> onQuit;
};

LoopState g_loop;

void Frame() {
  App& app = *g_loop.app;
  app.RunOnce(false);
  if (!app.quitRequested()) return;
  emscripten_cancel_main_loop();
  app.Shutdown();
  if (g_loop.onQuit) g_loop.onQuit();
}

}  // namespace

void StartMainLoop(App& app, std::function<void()> onQuit) {
  g_loop = LoopState{&app, std::move(onQuit)};
  // 0 fps: the browser's animation frames; 0: do not simulate an endless loop, main returns.
  emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace eng::web

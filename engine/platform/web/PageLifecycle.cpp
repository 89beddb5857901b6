#include "engine/platform/web/PageLifecycle.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include "engine/app/App.h"
#include "engine/core/Log.h"

namespace {

eng::App* g_app = nullptr;

// The focus change SDL queued while the page was hidden would pause the app once
// more on the next frame, after it has already resumed.
int DropFocusLoss(void*, SDL_Event* e) {
  bool loss = e->type == SDL_WINDOWEVENT &&
              (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST || e->window.event == SDL_WINDOWEVENT_HIDDEN ||
               e->window.event == SDL_WINDOWEVENT_MINIMIZED);
  return loss ? 0 : 1;
}

}  // namespace

// Called by the page's listeners, synchronously inside the browser's event.
extern "C" EMSCRIPTEN_KEEPALIVE void jikenbo_page_visible(int visible) {
  if (!g_app || g_app->paused() == !visible) return;
  eng::Log(visible ? "page: shown again, resuming" : "page: hidden, pausing");
  if (visible) SDL_FilterEvents(DropFocusLoss, nullptr);
  g_app->Pause(!visible);
}

// clang-format off
EM_JS(void, jikenbo_watch_page_lifecycle, (), {
  if (Module.jikenboLifecycle) return;
  Module.jikenboLifecycle = true;
  var tell = function(visible) { _jikenbo_page_visible(visible ? 1 : 0); };
  document.addEventListener('visibilitychange', function() { tell(document.visibilityState === 'visible'); });
  window.addEventListener('pagehide', function() { tell(false); });
  window.addEventListener('pageshow', function(e) { if (e.persisted) tell(document.visibilityState === 'visible'); });
});
// clang-format on

namespace eng::web {

void WatchPageLifecycle(App& app) {
  g_app = &app;
  jikenbo_watch_page_lifecycle();
}

}  // namespace eng::web

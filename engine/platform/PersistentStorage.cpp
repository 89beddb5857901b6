/*
 * In a page, mounts a folder backed by IndexedDB and runs the caller's callback once the browser
 * has loaded it; elsewhere the callback runs before OpenPersistentStorage returns. The load is
 * asynchronous, so the callback waits in g_ready until the script calls back into C++.
 */
#include "engine/platform/PersistentStorage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <utility>

namespace {

std::function<void()>* g_ready = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void jikenbo_persistent_storage_ready() {
  if (!g_ready) return;
  // Moved out and cleared before the call, so a second signal finds nothing to run.
  std::function<void()> ready = std::move(*g_ready);
  delete g_ready;
  g_ready = nullptr;
  if (ready) ready();
}

// clang-format off
EM_JS(void, jikenbo_mount_idbfs, (const char* folder), {
  var path = UTF8ToString(folder);
  try { FS.mkdirTree(path); } catch (e) {}
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, function(err) {
    // A failed read is only logged: the ready callback still runs, so the game starts anyway.
    if (err) console.error("jikenbo: the saved data could not be read from IndexedDB: " + err);
    _jikenbo_persistent_storage_ready();
  });
});

EM_JS(void, jikenbo_sync_idbfs, (), {
  var state = Module.jikenboSync || (Module.jikenboSync = { busy: false, again: false });
  if (state.busy) { state.again = true; return; }
  var copy = function() {
    state.busy = true;
    // Cleared before the copy starts, so a call during it sets the flag anew; three such calls
    // lead to one more copy.
    state.again = false;
    FS.syncfs(false, function(err) {
      if (err) console.error("jikenbo: saving to IndexedDB failed: " + err);
      state.busy = false;
      if (state.again) copy();
    });
  };
  copy();
});
// clang-format on

namespace eng {

void OpenPersistentStorage(const std::string& folder, std::function<void()> ready) {
  g_ready = new std::function<void()>(std::move(ready));
  jikenbo_mount_idbfs(folder.c_str());
}

void KeepCompletedWrites() { jikenbo_sync_idbfs(); }

}  // namespace eng

#else

namespace eng {

void OpenPersistentStorage(const std::string&, std::function<void()> ready) {
  if (ready) ready();
}

void KeepCompletedWrites() {}

}  // namespace eng

#endif

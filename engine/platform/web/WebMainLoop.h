// engine/platform/web: the browser drives the frame loop. The page cannot block in
// a loop of its own: the app's loop pass runs on each animation frame instead, and a
// still screen costs one look at the clock per frame.
#pragma once
#include <functional>

namespace eng {
class App;
}

namespace eng::web {

// Hands `app` to the browser's animation frames and returns at once (main returns
// too; the page keeps running). When the app asks to quit the frames stop, the app
// shuts down and `onQuit` runs.
void StartMainLoop(App& app, std::function<void()> onQuit = {});

}  // namespace eng::web

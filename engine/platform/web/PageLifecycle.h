// engine/platform/web: the page going to the background. A hidden tab gets no
// animation frames, so the window events SDL queues for it would only be read when
// the player comes back: the page's own visibilitychange / pagehide / pageshow
// listeners pause and resume the app at once instead (pausing saves).
#pragma once

namespace eng {
class App;
}

namespace eng::web {

// Pauses `app` whenever the page is hidden or left and resumes it when it shows again.
void WatchPageLifecycle(App& app);

}  // namespace eng::web

// engine/platform: the picture a window shows in its title bar and the task
// switcher, read from the packaged assets.
#pragma once
#include <string>

struct SDL_Window;

namespace eng {

// Where the window icon lives under the assets folder.
inline constexpr const char* kWindowIconFile = "icon/window.png";

// Gives `window` the icon <assetsDir>/icon/window.png. Without a window (headless)
// nothing happens; an icon that cannot be read is a log line and the window keeps
// the system's default. True when the icon was set.
bool SetWindowIcon(SDL_Window* window, const std::string& assetsDir);

}  // namespace eng

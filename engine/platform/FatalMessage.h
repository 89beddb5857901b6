// engine/platform: a message the player must see before the game gives up (no font to
// draw with): on stderr always, and in a window of the system's own when there is a
// screen to show it on. Only for faults that stop the game.
#pragma once
#include <string>

struct SDL_Window;

namespace eng {

// Writes "jikenbo: <text>" to stderr and shows it in a system message box over
// `parent` (which may be null; without a screen only stderr says it).
void ShowFatalMessage(const std::string& title, const std::string& text, SDL_Window* parent = nullptr);

}  // namespace eng

// engine/platform: a message the player must see before the game gives up (no font,
// no display): on stderr always, and in a window of the system's own when there is a
// screen to show it on. Only for faults that stop the game.
#pragma once
#include <string>

struct SDL_Window;

namespace eng {

// Writes "jikenbo: <text>" to stderr; with `showWindow` also shows a system message
// box over `parent` (which may be null).
void ShowFatalMessage(const std::string& title, const std::string& text, bool showWindow, SDL_Window* parent = nullptr);

}  // namespace eng

/*
 * Writes the text to stderr before asking SDL for a box, so it is out even if none opens.
 */
#include "engine/platform/FatalMessage.h"

#include <SDL.h>

#include <cstdio>

namespace eng {

void ShowFatalMessage(const std::string& title, const std::string& text, SDL_Window* parent) {
  std::fprintf(stderr, "jikenbo: %s\n", text.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), parent);
}

}  // namespace eng

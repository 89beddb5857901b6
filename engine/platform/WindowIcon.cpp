/*
 * Loads the icon picture with SDL_image, hands it to SDL for the window and reports whether that
 * happened.
 */
#include "engine/platform/WindowIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace eng {

bool SetWindowIcon(SDL_Window* window, const std::string& assetsDir) {
  if (!window) return false;
  std::string path = assetsDir + "/" + kWindowIconFile;
  SDL_Surface* icon = IMG_Load(path.c_str());
  if (!icon) {
    LogWarning("WindowIcon: cannot read " + path + " (" + IMG_GetError() + "); the window keeps the default icon");
    return false;
  }
  SDL_SetWindowIcon(window, icon);
  // SDL made its own copy above, so the surface is released here.
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace eng

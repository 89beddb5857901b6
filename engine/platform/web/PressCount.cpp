/*
 * Counts pointer events as SDL receives them and keeps the totals in a JavaScript object on
 * Module, made at the first counted event. The watch only looks: the events still reach the game's
 * queue.
 */
#include "engine/platform/web/PressCount.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, jikenbo_count_press, (int kind, int x, int y), {
  var p = Module.jikenboPresses || (Module.jikenboPresses = { down: 0, up: 0, moves: 0, fingers: 0, x: -1, y: -1 });
  if (kind === 0) { p.down++; p.x = x; p.y = y; }
  else if (kind === 1) p.up++;
  else if (kind === 2) p.moves++;
  else p.fingers++;
});
// clang-format on

namespace eng::web {
namespace {

int Watch(void*, SDL_Event* e) {
  switch (e->type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e->button.button == SDL_BUTTON_LEFT) jikenbo_count_press(0, e->button.x, e->button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e->button.button == SDL_BUTTON_LEFT) jikenbo_count_press(1, e->button.x, e->button.y);
      break;
    case SDL_MOUSEMOTION:
      // Only motion with the left button held counts, so hovering adds nothing to moves.
      if (e->motion.state & SDL_BUTTON_LMASK) jikenbo_count_press(2, e->motion.x, e->motion.y);
      break;
    case SDL_FINGERDOWN:
      jikenbo_count_press(3, 0, 0);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace

// Call it once: a second watch would count each event twice.
void CountPresses() { SDL_AddEventWatch(Watch, nullptr); }

}  // namespace eng::web

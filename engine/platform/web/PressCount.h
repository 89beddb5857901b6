// engine/platform/web: what the page's pointer brings the game, counted for checks in
// the browser. The game takes mouse buttons only; a touch arrives as a finger event
// plus the mouse press SDL makes of the first finger, so one tap must count one press
// and one release whatever the number of fingers. The counts are in the page as
// Module.jikenboPresses {down, up, moves, fingers, x, y} (x, y: the last press, in
// window pixels).
#pragma once

namespace eng::web {

void CountPresses();

}  // namespace eng::web

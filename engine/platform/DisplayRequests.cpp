/*
 * Keeps a frame rate only when it lies in 1..240; a refused value leaves the earlier one standing.
 */
#include "engine/platform/DisplayRequests.h"

#include <string>

#include "engine/core/Log.h"

namespace eng {

void DisplayRequests::SetTargetFrameRate(int fps) {
  if (fps < 1 || fps > 240) {
    LogWarning("DisplayRequests: target frame rate " + std::to_string(fps) + " ignored (use 1..240)");
    return;
  }
  _fps = fps;
}

}  // namespace eng

/*
 * Decides with integer arithmetic alone where a window opens: it fits a fresh 9:16 box, accepts a
 * remembered box only when one area holds it whole, and recognises an invisible display driver
 * nobody requested.
 */
#include "engine/app/WindowPlacement.h"

#include <algorithm>

namespace eng {

WindowBox FitPortraitWindow(const WindowBox& usable, const FrameInsets& frame, int preferredWidth,
                            int preferredHeight) {
  int roomW = usable.w - frame.left - frame.right;
  int roomH = usable.h - frame.top - frame.bottom;
  // The tallest 9:16 that fits the room and the preferred size both ways.
  int h = std::min({preferredHeight, preferredWidth * 16 / 9, roomH, roomW * 16 / 9});
  h = std::max(h, kMinWindowHeight);
  // Adding 8 rounds to the nearest width: a height of 1010 gives 9098 / 16 = 568. The minimums
  // come after the fit, so they win in a smaller room.
  int w = std::max((h * 9 + 8) / 16, kMinWindowWidth);
  int x = usable.x + frame.left + (roomW - w) / 2;
  int y = usable.y + frame.top + (roomH - h) / 2;
  return {x, y, w, h};
}

std::optional<WindowBox> RestorableWindow(const WindowBox& remembered, const std::vector<WindowBox>& usableAreas) {
  if (remembered.w < kMinWindowWidth || remembered.h < kMinWindowHeight) return std::nullopt;
  // A box straddling two areas lies inside neither and is refused.
  for (const WindowBox& a : usableAreas) {
    bool inside = remembered.x >= a.x && remembered.y >= a.y && remembered.x + remembered.w <= a.x + a.w &&
                  remembered.y + remembered.h <= a.y + a.h;
    if (inside) return remembered;
  }
  return std::nullopt;
}

bool IsStandInDisplay(std::string_view currentDriver, std::string_view requestedDriver) {
  bool standIn = currentDriver == "offscreen" || currentDriver == "dummy";
  return standIn && requestedDriver.empty();
}

}  // namespace eng

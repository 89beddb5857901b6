// engine/app: where the desktop window opens, as plain arithmetic on boxes (no
// SDL here, so it is tested on its own). Boxes are in window points with the
// origin at the top-left of the desktop; a window box is its client area, the
// frame the window manager draws around it comes on top.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

struct WindowBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowBox&) const = default;
};

struct FrameInsets {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const FrameInsets&) const = default;
};

// The smallest window the game allows: still a readable portrait.
inline constexpr int kMinWindowWidth = 150, kMinWindowHeight = 266;

// The first window: portrait 9:16, as large as fits `usable` together with its
// frame but never larger than the preferred size, centred in `usable`.
WindowBox FitPortraitWindow(const WindowBox& usable, const FrameInsets& frame, int preferredWidth,
                            int preferredHeight);
// A remembered window, when its client area still lies inside one of the usable areas.
std::optional<WindowBox> RestorableWindow(const WindowBox& remembered, const std::vector<WindowBox>& usableAreas);
// True when SDL found no display and fell back to one of its stand-in drivers
// (offscreen, dummy) that nobody asked for: a window would be invisible.
bool IsStandInDisplay(std::string_view currentDriver, std::string_view requestedDriver);

}  // namespace eng

/*
 * Pins down where the game window may open, using tables of boxes written as x, y, width, height.
 * One table feeds a usable area and a frame to the fitting function, another offers saved boxes to
 * the restoring function along with a list of displays, and a last test covers the check for
 * drivers without a real display. The tests share no state.
 */
#include "engine/app/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

using eng::FrameInsets;
using eng::WindowBox;

TEST(WindowPlacement, TheFirstWindowIsTheLargestPortraitThatFitsTheUsableArea) {
  struct Case {
    WindowBox usable;
    // The first number is the height of the title bar, as the cases with 37 and 30 show.
    FrameInsets frame;
    WindowBox expected;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1200}, {}, {690, 120, 540, 960}, "a large screen: the preferred 540x960, centred"},
      {{0, 0, 1366, 768}, {}, {467, 0, 432, 768}, "a laptop without a frame: the full height"},
      {{0, 27, 1366, 741}, {37, 0, 0, 0}, {485, 64, 396, 704}, "a top bar and a title bar: the client below both"},
      {{0, 0, 1366, 768}, {30, 4, 4, 4}, {476, 30, 413, 734}, "a frame on every side"},
      {{1920, 0, 1080, 1920}, {}, {2190, 480, 540, 960}, "a second screen: placed on it"},
      {{0, 0, 400, 1000}, {}, {0, 144, 400, 711}, "a narrow area: the width decides"},
      {{0, 0, 200, 200}, {}, {25, -33, 150, 266}, "a tiny area: never below the smallest portrait"},
  };
  // For the top bar case, 741 - 37 leaves 704 of height, 704 * 9 / 16 gives a width of 396, x is
  // (1366 - 396) / 2 = 485 and y is 27 + 37 = 64.
  for (const Case& c : cases) EXPECT_EQ(eng::FitPortraitWindow(c.usable, c.frame, 540, 960), c.expected) << c.what;
  EXPECT_EQ(eng::FitPortraitWindow({0, 0, 1920, 1200}, {}, 360, 640), (WindowBox{780, 280, 360, 640}))
      << "a smaller preferred size is kept";
}

TEST(WindowPlacement, ARememberedWindowIsKeptOnlyWhileItFitsADisplay) {
  // The second display starts at x 1366, exactly where the first ends, so a box from 1200 to 1500
  // touches both and lies inside neither.
  const std::vector<WindowBox> displays = {{0, 0, 1366, 768}, {1366, 0, 1080, 1920}};
  const std::pair<WindowBox, bool> cases[] = {
      {{100, 40, 432, 700}, true},     // on the first display
      {{1500, 200, 540, 960}, true},   // on the second
      {{0, 0, 1366, 768}, true},       // exactly the first's area
      {{100, 40, 540, 960}, false},    // taller than the first, and not on the second
      {{1200, 40, 300, 600}, false},   // across the two
      {{-50, 40, 432, 700}, false},    // partly off the left edge
      {{4000, 40, 432, 700}, false},   // where there is no display any more
      {{100, 40, 100, 100}, false},    // smaller than the game allows
  };
  for (const auto& [box, kept] : cases) {
    auto restored = eng::RestorableWindow(box, displays);
    EXPECT_EQ(restored.has_value(), kept) << box.x << "," << box.y << " " << box.w << "x" << box.h;
    // An empty optional must not be dereferenced, so the box is compared only after the check.
    if (restored) {
      EXPECT_EQ(*restored, box);
    }
  }
  EXPECT_FALSE(eng::RestorableWindow({0, 0, 432, 700}, {})) << "no display known";
}

TEST(WindowPlacement, OnlyAStandInDriverNobodyAskedForMeansNoDisplay) {
  // The first argument is the driver in use and the second the one requested; an empty string
  // stands for no request.
  EXPECT_TRUE(eng::IsStandInDisplay("offscreen", ""));
  EXPECT_TRUE(eng::IsStandInDisplay("dummy", ""));
  EXPECT_FALSE(eng::IsStandInDisplay("dummy", "dummy")) << "the tests ask for it";
  EXPECT_FALSE(eng::IsStandInDisplay("offscreen", "offscreen"));
  EXPECT_FALSE(eng::IsStandInDisplay("x11", ""));
  EXPECT_FALSE(eng::IsStandInDisplay("wayland", ""));
}

}  // namespace

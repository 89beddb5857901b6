/*
 * Checks the hit test that decides whether a tap on the picture counts as an answer. A rect is
 * given as a centre and a full size in picture pixels, with y growing downwards. Contains compares
 * a tap with the centre plus or minus half the size, and PixelBounds gives the same region as a
 * top-left corner and a size, so the two must agree on how the halves are rounded.
 */
#include "modes/case/AnswerRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Half sizes use integer division: a width of 101 gives 50, so around a centre of 300 the hits run
// from 250 to 350 and 350.5 is out. A width of 1 gives 0 and leaves a single column.
TEST(AnswerRect, ATapIsJudgedAgainstTheCentrePlusOrMinusTheIntegerHalfSizesWithTheEdgesIncluded) {
  // Comparisons with NaN are false, so a bounds test must be written to accept what lies inside;
  // one that rejects what lies outside would let NaN through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    AnswerRect rect;
    eng::Vec2 tap;
    bool hit;
  } table[] = {
      {"the centre", {375, 400, 200, 100}, {375, 400}, true},
      {"exactly on the left edge", {375, 400, 200, 100}, {275, 400}, true},
      {"exactly on the right edge", {375, 400, 200, 100}, {475, 400}, true},
      {"exactly on the top edge (y down)", {375, 400, 200, 100}, {375, 350}, true},
      {"exactly on the bottom edge", {375, 400, 200, 100}, {375, 450}, true},
      {"a corner", {375, 400, 200, 100}, {475, 450}, true},
      {"just left of the left edge", {375, 400, 200, 100}, {274.99f, 400}, false},
      {"just below the bottom edge", {375, 400, 200, 100}, {375, 450.01f}, false},
      {"inside across but outside down", {375, 400, 200, 100}, {400, 300}, false},
      {"odd width 101: half-width 50, the 50th pixel right is in", {300, 300, 101, 101}, {350, 300}, true},
      {"odd width 101: the 51st pixel right is out", {300, 300, 101, 101}, {350.5f, 300}, false},
      {"odd width 101: the 50th pixel left is in", {300, 300, 101, 101}, {250, 300}, true},
      {"a width of 1 leaves only the centre column", {10, 10, 1, 1}, {10, 10}, true},
      {"a width of 1 does not reach the next pixel", {10, 10, 1, 1}, {10.5f, 10}, false},
      {"a region at the picture's top-left corner", {0, 0, 40, 40}, {0, 0}, true},
      {"negative coordinates of a region over the corner", {0, 0, 40, 40}, {-20, -20}, true},
      {"a position that is not a number", {375, 400, 200, 100}, {nan, 400}, false},
      {"a y that is not a number", {375, 400, 200, 100}, {375, nan}, false},
      {"a negative width judges nothing", {375, 400, -200, 100}, {375, 400}, false},
  };
  for (auto& t : table) EXPECT_EQ(t.rect.Contains(t.tap), t.hit) << t.what;
}

// The right edge is 2147483647 + 1073741823 = 3221225470, beyond int32, so the sum needs a wider
// type. Wrapped to a negative number, it would make the centre itself miss.
TEST(AnswerRect, ExtremeValuesDoNotOverflowTheBounds) {
  AnswerRect r{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
  EXPECT_TRUE(r.Contains({float(INT32_MAX), float(INT32_MAX)}));
  EXPECT_FALSE(r.Contains({-1.0f * float(INT32_MAX), 0}));
}

TEST(AnswerRect, TheBoundsInPicturePixelsAreTheJudgedRegion) {
  EXPECT_EQ((AnswerRect{375, 400, 200, 100}.PixelBounds()), (eng::Rect{275, 350, 200, 100}));
  // An odd size loses the remainder on both sides alike: 101 wide judges 100 + the edge.
  EXPECT_EQ((AnswerRect{300, 300, 101, 51}.PixelBounds()), (eng::Rect{250, 275, 100, 50}));
}

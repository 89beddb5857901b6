/*
 * Draws made-up screens and checks that the comparison accepts harmless differences and rejects
 * faults of layout. Draw paints a screen at a chosen size and Changed alters its pixels; the
 * result is compared with one small reference, 188 by 334, scaled down from the 750 by 1334
 * drawing. A shot matches when no block is over the limit. The last test takes the reference
 * through a PNG file and back.
 */
#include "engine/testing/ScreenCompare.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "tests/support/TempDir.h"

namespace {

using eng::GreyImage;

// A screen like the game's, drawn at any size: a dark gradient, a picture (a
// checkerboard), three lines of "text" (thin strokes) and a button, placed in
// reference units of a 750 x 1334 screen.
struct Screen {
  bool picture = true;
  int textShift = 0;  // reference units down
  int textLines = 3;
};

// Positions are scaled by width alone, so height must keep nearly the same proportion: 540 by 960
// gives k = 0.72, and 1334 units come to about 960 pixels. Later shapes paint over earlier ones.
GreyImage Draw(const Screen& s, int width, int height) {
  GreyImage image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height))};
  const float k = float(width) / 750.0f;
  auto in = [&](float x, float y, float left, float top, float w, float h) {
    return x >= left * k && x < (left + w) * k && y >= top * k && y < (top + h) * k;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      int v = 30 + 30 * y / height;
      // The parity of column plus row picks the shade. At full size the pixel centre (75.5, 200.5)
      // has column 3 and row 8, which sum to 11, so it gets 90.
      if (s.picture && in(px, py, 75, 200, 600, 500)) v = (int(px / (24 * k)) + int(py / (24 * k))) % 2 ? 90 : 170;
      // Lines start 56 units apart, at 780, 836 and 892, so a textShift of 56 moves each one to
      // the next line's place. A fourth would start at 948, still above the button at 1100.
      for (int line = 0; line < s.textLines; ++line)
        if (in(px, py, 100, float(780 + 56 * line + s.textShift), 550, 30) && int(px / (7 * k)) % 2 == 0) v = 230;
      if (in(px, py, 225, 1100, 300, 80)) v = 190;
      image.pixels[size_t(y) * size_t(width) + size_t(x)] = uint8_t(v);
    }
  }
  return image;
}

// Built on first use and then shared, since drawing and scaling it for every case would be wasted
// work.
const GreyImage& Reference() {
  static const GreyImage reference = eng::Downscale(Draw(Screen{}, 750, 1334), 188, 334);
  return reference;
}

// Works on its own copy, so a change that reads neighbours from the source image sees unaltered
// pixels. Clamping comes before the narrowing: 250 + 12 becomes 255, where a bare cast would wrap
// to 6.
GreyImage Changed(GreyImage image, const std::function<int(int x, int y, int v)>& change) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint8_t& p = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
      p = uint8_t(std::clamp(change(x, y, p), 0, 255));
    }
  return image;
}

struct CompareCase {
  const char* what;
  GreyImage shot;
  bool matches;
};

TEST(ScreenCompare, NoiseOfScalingAndAntialiasingPassesAndALayoutFaultFails) {
  // The fixed seed gives the same grain on every run, so this case can't fail now and then.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> noise(-12, 12);
  const GreyImage full = Draw(Screen{}, 750, 1334);
  const CompareCase cases[] = {
      {"the same screen", full, true},
      {"drawn for a smaller window", Draw(Screen{}, 540, 960), true},
      {"drawn for a larger window", Draw(Screen{}, 1080, 1920), true},
      {"grain on every pixel", Changed(full, [&](int, int, int v) { return v + noise(random); }), true},
      {"one pixel to the right", Changed(full, [&](int x, int y, int) { return full.at(std::max(0, x - 1), y); }), true},
      {"a little brighter", Changed(full, [](int, int, int v) { return v + 6; }), true},
      {"the picture missing", Draw(Screen{.picture = false}, 750, 1334), false},
      {"the text a line lower", Draw(Screen{.textShift = 56}, 750, 1334), false},
      {"the text spilling onto a fourth line", Draw(Screen{.textLines = 4}, 750, 1334), false},
      {"a blank screen", Changed(full, [](int, int, int) { return 0; }), false},
      {"a white screen", Changed(full, [](int, int, int) { return 255; }), false},
  };
  for (const CompareCase& c : cases) {
    eng::ScreenDifference d = eng::CompareScreens(c.shot, Reference());
    EXPECT_EQ(d.blocksOver == 0, c.matches) << c.what << ": largest block difference " << d.worst << " at (" << d.blockX
                                            << ", " << d.blockY << ")";
  }
}

// The white patch covers 8 by 8 pixels from (40, 80) and must count as exactly one block. The
// block is named by the pixel position of its corner, so 40 and 80 are expected and not the
// indices 5 and 10.
TEST(ScreenCompare, TheDifferenceNamesTheBlockWhereTheScreensPartMost) {
  GreyImage shot = Changed(Reference(), [](int x, int y, int v) { return x >= 40 && x < 48 && y >= 80 && y < 88 ? 255 : v; });
  eng::ScreenDifference d = eng::CompareScreens(shot, Reference());
  EXPECT_EQ(d.blocksOver, 1);
  EXPECT_EQ(d.blockX, 40);
  EXPECT_EQ(d.blockY, 80);
  EXPECT_GT(d.worst, 0.3f);
}

// The pixels must come back exactly, or each saved reference would add an error of its own to
// later comparisons.
TEST(ScreenCompare, AReferenceSurvivesTheTripThroughAPngFile) {
  TempDir dir;
  ASSERT_TRUE(eng::SaveGreyPng(Reference(), dir / "title.png"));
  auto read = eng::LoadGreyPng(dir / "title.png");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width, 188);
  EXPECT_EQ(read->height, 334);
  EXPECT_EQ(read->pixels, Reference().pixels);
  EXPECT_FALSE(eng::LoadGreyPng(dir / "none.png")) << "a missing picture is no picture";
}

}  // namespace

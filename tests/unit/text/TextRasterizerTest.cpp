#include "engine/render/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"

using namespace eng;

namespace {

class TextRasterizerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!_fonts.HasFont()) GTEST_SKIP() << "no Japanese font installed (fonts-ipaexfont-gothic)";
  }

  static TextRequest Request(const std::string& text, Color color = Color(1, 1, 1)) {
    TextRequest r;
    r.text = text;
    r.size = 32;
    r.color = color;
    r.width = 400;
    r.height = 200;
    return r;
  }

  FontLibrary _fonts;
};

const uint8_t* PixelAt(SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

struct Ink {
  int count = 0, minX = 1 << 30, maxX = -1;
  bool straight = true;  // every inked pixel carries the full colour, whatever its coverage
};

// Pixels of `color` (within a few steps) in columns [x0, x1).
Ink InkOf(SDL_Surface* s, uint8_t r, uint8_t g, uint8_t b, int x0 = 0, int x1 = 1 << 30) {
  Ink ink;
  for (int y = 0; y < s->h; ++y)
    for (int x = x0; x < std::min(x1, s->w); ++x) {
      const uint8_t* p = PixelAt(s, x, y);
      if (p[3] == 0) continue;
      bool same = std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
      ink.straight &= same;
      if (!same) continue;
      ++ink.count, ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
    }
  return ink;
}

TEST_F(TextRasterizerTest, DrawsJapaneseInStraightAlphaRgba) {
  TextRasterizer rasterizer(_fonts);
  PlacedText placed = rasterizer.Render(Request("こんにちは", Color(1, 0, 0)));
  ASSERT_TRUE(placed.image && placed.image->surface);
  SDL_Surface* s = placed.image->surface;
  EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
  EXPECT_NEAR(s->w, 160, 10);
  Ink ink = InkOf(s, 255, 0, 0);
  EXPECT_GT(ink.count, 200);
  EXPECT_TRUE(ink.straight) << "edge pixels must keep the colour, not darken towards black";
}

TEST_F(TextRasterizerTest, EachRunKeepsItsOwnColour) {
  TextRasterizer rasterizer(_fonts);
  PlacedText placed = rasterizer.Render(Request("<color=#ff0000>事件</color><color=#0000ff>簿</color>"));
  ASSERT_TRUE(placed.image && placed.image->surface);
  SDL_Surface* s = placed.image->surface;
  Ink red = InkOf(s, 255, 0, 0), blue = InkOf(s, 0, 0, 255);
  EXPECT_GT(red.count, 100);
  EXPECT_GT(blue.count, 50);
  EXPECT_LT(red.maxX, blue.minX + 2);  // red first, blue after
}

TEST_F(TextRasterizerTest, AlignmentPlacesTheSurfaceInTheBox) {
  TextRasterizer rasterizer(_fonts);
  TextRequest request = Request("事件簿");
  request.alignment = TextAnchor::LowerRight;
  PlacedText placed = rasterizer.Render(request);
  ASSERT_TRUE(placed.image && placed.image->surface);
  EXPECT_NEAR(placed.x + placed.image->surface->w, 400, 3);
  EXPECT_NEAR(placed.y + placed.image->surface->h, 200, 6);
}

TEST_F(TextRasterizerTest, AStillTextIsDrawnOnceAndTheBoxHeightOnlyMovesIt) {
  TextRasterizer rasterizer(_fonts);
  TextRequest request = Request("事件簿");
  request.alignment = TextAnchor::MiddleCenter;
  PlacedText first = rasterizer.Render(request);
  PlacedText again = rasterizer.Render(request);
  EXPECT_EQ(first.image, again.image);
  request.height = 400;
  PlacedText taller = rasterizer.Render(request);
  EXPECT_EQ(taller.image, first.image);
  EXPECT_EQ(taller.y, first.y + 100);
  EXPECT_EQ(rasterizer.DrawCount(), 1u);

  request.color = Color(1, 0, 0);
  EXPECT_NE(rasterizer.Render(request).image, first.image);
  EXPECT_EQ(rasterizer.DrawCount(), 2u);
}

TEST_F(TextRasterizerTest, TheLeastRecentlyUsedTextLeavesTheCacheFirst) {
  TextRasterizer rasterizer(_fonts, 2);
  auto a = rasterizer.Render(Request("あ")).image;
  rasterizer.Render(Request("い"));
  rasterizer.Render(Request("あ"));  // あ is now the most recent
  rasterizer.Render(Request("う"));  // い goes
  EXPECT_EQ(rasterizer.CachedCount(), 2u);
  EXPECT_EQ(rasterizer.Render(Request("あ")).image, a);
  EXPECT_EQ(rasterizer.DrawCount(), 3u);
  rasterizer.Render(Request("い"));
  EXPECT_EQ(rasterizer.DrawCount(), 4u);
  // A held image outlives its eviction.
  EXPECT_TRUE(a->surface && a->surface->w > 0);
}

TEST_F(TextRasterizerTest, ChangingTheFontDropsTheCache) {
  TextRasterizer rasterizer(_fonts);
  auto before = rasterizer.Render(Request("あ")).image;
  _fonts.SetFamily(FontLibrary::kDefaultFamily);
  EXPECT_NE(rasterizer.Render(Request("あ")).image, before);
}

TEST_F(TextRasterizerTest, ScaleDrawsAtDevicePixels) {
  TextRasterizer rasterizer(_fonts);
  TextRequest request = Request("事件簿");
  PlacedText normal = rasterizer.Render(request);
  request.scale = 2;
  PlacedText doubled = rasterizer.Render(request);
  ASSERT_TRUE(normal.image->surface && doubled.image->surface);
  EXPECT_NEAR(doubled.image->surface->w, 2 * normal.image->surface->w, 4);
}

TEST(TextRasterizer, WithoutAFontGivesAnEmptyImageInsteadOfCrashing) {
  FontLibrary fonts;
  fonts.SetFontFile("/nonexistent/font.ttf");
  TextRasterizer rasterizer(fonts);
  TextRequest request;
  request.text = "事件簿";
  request.width = 300;
  PlacedText placed = rasterizer.Render(request);
  ASSERT_TRUE(placed.image);
  EXPECT_EQ(placed.image->surface, nullptr);
  EXPECT_EQ(placed.image->block.lines.size(), 1u);
}

TEST(TextRasterizer, EmptyTextGivesNoSurface) {
  FontLibrary fonts;
  TextRasterizer rasterizer(fonts);
  TextRequest request;
  request.text = "   ";
  EXPECT_EQ(rasterizer.Render(request).image->surface, nullptr);
}

}  // namespace

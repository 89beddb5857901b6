#include "engine/render/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/FontLibrary.h"
#include "tests/support/TextLines.h"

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

  TextRasterizer& rasterizer() { return _rasterizer; }

  FontLibrary _fonts;
  TextRasterizer _rasterizer{_fonts};
};

const uint8_t* PixelAt(SDL_Surface* s, int x, int y) {
  return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// The block's lines in one surface of its rectangle, for looking at its ink (where
// lines overlap, the more opaque pixel shows).
struct Flat {
  explicit Flat(const RenderedText& image)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(image.width, 1), std::max(image.height, 1), 32,
                                               SDL_PIXELFORMAT_RGBA32)) {
    for (const auto& line : image.lines)
      for (int y = 0; y < line->surface->h; ++y)
        for (int x = 0; x < line->surface->w; ++x) {
          const uint8_t* src = PixelAt(line->surface, x, y);
          auto* dst = const_cast<uint8_t*>(PixelAt(surface, line->x - image.originX + x, line->y - image.originY + y));
          if (src[3] > dst[3]) std::memcpy(dst, src, 4);
        }
  }
  ~Flat() { SDL_FreeSurface(surface); }
  SDL_Surface* surface;
};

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
  ASSERT_TRUE(placed.image && !placed.image->empty());
  EXPECT_EQ(placed.image->lines[0]->surface->format->format, SDL_PIXELFORMAT_RGBA32);
  Flat flat(*placed.image);
  SDL_Surface* s = flat.surface;
  EXPECT_NEAR(s->w, 160, 10);
  Ink ink = InkOf(s, 255, 0, 0);
  EXPECT_GT(ink.count, 200);
  EXPECT_TRUE(ink.straight) << "edge pixels must keep the colour, not darken towards black";
}

TEST_F(TextRasterizerTest, EachRunKeepsItsOwnColour) {
  TextRasterizer rasterizer(_fonts);
  PlacedText placed = rasterizer.Render(Request("<color=#ff0000>事件</color><color=#0000ff>簿</color>"));
  ASSERT_TRUE(placed.image && !placed.image->empty());
  Flat flat(*placed.image);
  SDL_Surface* s = flat.surface;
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
  ASSERT_TRUE(placed.image && !placed.image->empty());
  EXPECT_NEAR(placed.x + placed.image->width, 400, 3);
  EXPECT_NEAR(placed.y + placed.image->height, 200, 6);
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
  ASSERT_FALSE(a->empty());
  EXPECT_GT(a->lines[0]->surface->w, 0);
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
  ASSERT_TRUE(!normal.image->empty() && !doubled.image->empty());
  EXPECT_NEAR(doubled.image->width, 2 * normal.image->width, 4);
}

// The long sentences of the shipped cases (questions and explanations) and a rich one.
std::vector<std::string> GameTexts() {
  std::ifstream file(std::string(JIKENBO_ASSETS) + "/content/case.json");
  nlohmann::json content = nlohmann::json::parse(file, nullptr, false);
  std::vector<std::string> texts;
  if (content.is_discarded()) return texts;
  for (const auto& stage : content["data"])
    for (const auto& section : stage["section"])
      for (const char* key : {"question", "answer"})
        if (section.contains(key) && texts.size() < 24) texts.push_back(section[key].get<std::string>());
  texts.push_back("<size=46>証拠ボード</size>\n傘立ての傘のうち、<color=#C9A24A>一本だけが濡れていました。</color>"
                  "「今朝から一歩も外に出ていない」という証言は、これで崩れました。");
  return texts;
}

// Output pixels per canvas unit of a 750-wide canvas in windows 360, 540, 750 and 1080
// wide, and of a 360x640 window (whose height decides).
constexpr float kWindowScales[] = {360 / 750.0f, 540 / 750.0f, 1, 1080 / 750.0f, 640 / 1334.0f};

TEST_F(TextRasterizerTest, TheGamesTextsBreakIntoTheSameLinesAtEveryWindowSize) {
  std::vector<std::string> texts = GameTexts();
  ASSERT_GE(texts.size(), 10u);
  TextRasterizer rasterizer(_fonts);
  for (const std::string& text : texts) {
    for (TextAnchor alignment : {TextAnchor::UpperLeft, TextAnchor::UpperCenter, TextAnchor::UpperRight}) {
      TextRequest request = Request(text);
      request.size = 34, request.width = 600, request.height = 0, request.lineSpacing = 1.35f;
      request.alignment = alignment;
      std::vector<std::string> atCanvasSize = LineTexts(rasterizer.Layout(request));
      ASSERT_GT(atCanvasSize.size(), 1u) << text;
      for (float scale : kWindowScales) {
        request.scale = scale;
        PlacedText placed = rasterizer.Render(request);
        ASSERT_TRUE(placed.image && !placed.image->empty());
        EXPECT_EQ(LineTexts(placed.image->block), atCanvasSize) << "at scale " << scale << ": " << text;
        // Every line is drawn inside the box, however the glyph sizes round.
        EXPECT_GE(placed.x, -1) << scale << ": " << text;
        EXPECT_LE(placed.x + placed.image->width, request.width * scale + 2) << scale << ": " << text;
      }
    }
  }
}

TEST_F(TextRasterizerTest, TheRasterIsDrawnAtTheOutputResolution) {
  TextRequest request = Request("雨の午後、屋敷に三人の客が集まった。執事によれば、三人目の客はほんの数分前に着いた。");
  PlacedText canvas = rasterizer().Render(request);
  ASSERT_FALSE(canvas.image->empty());
  ASSERT_GE(canvas.image->block.lines.size(), 3u);
  for (float scale : {0.48f, 1.44f, 2.0f, 3.0f}) {
    request.scale = scale;
    PlacedText placed = rasterizer().Render(request);
    ASSERT_FALSE(placed.image->empty());
    // Heights follow the line pitch of the layout; widths may differ by the
    // rounding of the glyph size (at most half a pixel per character).
    EXPECT_NEAR(placed.image->height, canvas.image->height * scale, 3) << scale;
    EXPECT_NEAR(placed.image->width, canvas.image->width * scale, 0.03 * canvas.image->width * scale + 2) << scale;
    EXPECT_NEAR(placed.y, canvas.y * scale, 2) << scale;
  }
}

// Rounding 24 units at 0.48 gives 12 px glyphs for 11.52 px: ten of them would run
// 4.8 px past the line box. The block is drawn a size smaller and keeps its alignment.
TEST_F(TextRasterizerTest, GlyphsRoundedUpPastTheLineBoxAreDrawnASizeSmaller) {
  for (TextAnchor alignment : {TextAnchor::UpperLeft, TextAnchor::UpperCenter, TextAnchor::UpperRight}) {
    TextRequest request = Request("あいうえおかきくけこ");
    request.size = 24, request.width = 240, request.alignment = alignment, request.scale = 0.48f;
    PlacedText placed = rasterizer().Render(request);
    ASSERT_FALSE(placed.image->empty());
    ASSERT_EQ(placed.image->block.lines.size(), 1u);
    float box = 240 * 0.48f;
    int left = placed.x, right = placed.x + placed.image->width;
    EXPECT_GE(left, -1);
    EXPECT_LE(right, box + 1);
    EXPECT_GT(right - left, box - 12) << "one size smaller, not more";
    if (alignment == TextAnchor::UpperRight) {
      EXPECT_NEAR(right, box, 2);
    }
    if (alignment == TextAnchor::UpperCenter) {
      EXPECT_NEAR((left + right) / 2.0, box / 2, 2);
    }
  }
}

// A line the output font draws wider than the layout measured (hinting rounds every
// advance up at some sizes) is fitted into its box: the glyphs stay whole and crisp,
// only their advances shrink, and the line is never wrapped again.
TEST_F(TextRasterizerTest, ALineWiderThanItsBoxIsFittedIntoItGlyphByGlyph) {
  TextBlock block = rasterizer().Layout(Request("事件簿事件簿", Color(1, 0, 0)));
  ASSERT_EQ(block.lines.size(), 1u);
  auto wide = rasterizer().Draw(block);
  float measured = block.lines[0].width;
  block.lines[0].width = block.lines[0].runs[0].width = measured * 0.95f;
  auto fitted = rasterizer().Draw(block);
  ASSERT_TRUE(!wide->empty() && !fitted->empty());
  EXPECT_EQ(fitted->block.lines.size(), 1u);
  EXPECT_LE(fitted->originX + fitted->width, measured * 0.95f + 1);
  EXPECT_GT(fitted->width, measured * 0.95f - 4);
  Flat fittedPixels(*fitted), widePixels(*wide);
  Ink ink = InkOf(fittedPixels.surface, 255, 0, 0);
  EXPECT_TRUE(ink.straight);
  EXPECT_NEAR(ink.count, InkOf(widePixels.surface, 255, 0, 0).count, ink.count / 50);
  // The first glyph is the same pixels as in the unfitted line, not a resampled copy.
  ASSERT_EQ(fitted->originX, wide->originX);
  ASSERT_EQ(fitted->height, wide->height);
  for (int y = 0; y < wide->height; ++y)
    for (int x = 0; x < 26; ++x)
      ASSERT_EQ(0, std::memcmp(PixelAt(fittedPixels.surface, x, y), PixelAt(widePixels.surface, x, y), 4))
          << x << "," << y;
}

bool SamePixels(const RenderedLine& a, const RenderedLine& b) {
  if (a.x != b.x || a.y != b.y || a.surface->w != b.surface->w || a.surface->h != b.surface->h) return false;
  for (int y = 0; y < a.surface->h; ++y)
    if (std::memcmp(PixelAt(a.surface, 0, y), PixelAt(b.surface, 0, y), size_t(a.surface->w) * 4) != 0) return false;
  return true;
}

bool SamePixels(const RenderedText& a, const RenderedText& b) {
  if (a.originX != b.originX || a.originY != b.originY || a.width != b.width || a.height != b.height ||
      a.lines.size() != b.lines.size())
    return false;
  for (size_t i = 0; i < a.lines.size(); ++i)
    if (!SamePixels(*a.lines[i], *b.lines[i])) return false;
  return true;
}

// How many lines of `before` are shared, pixels and all, by `after`.
size_t SharedLines(const RenderedText& before, const RenderedText& after) {
  size_t shared = 0;
  for (const auto& line : before.lines)
    shared += std::find(after.lines.begin(), after.lines.end(), line) != after.lines.end();
  return shared;
}

// Whether the lines of `before` other than its last are no longer the first lines of `after`.
bool AnEarlierLineChanged(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  for (size_t i = 0; i + 1 < before.size(); ++i)
    if (i >= after.size() || before[i] != after[i]) return true;
  return false;
}

size_t NextCharacter(const std::string& text, size_t at) {
  do ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
  return at;
}

// Text typed a character at a time keeps the runs and lines it drew and draws only
// what changed; each length must still be exactly the block drawn from nothing,
// also when a phrase moving to the next line changes an earlier line.
TEST_F(TextRasterizerTest, TypedTextIsTheSamePixelsAsTheWholeBlockDrawnAtOnce) {
  struct Case {
    std::string text;
    TextAnchor alignment;
    float scale;
    size_t step;  // every step-th length is compared
    int size = 32;
    float width = 620;
  };
  std::vector<std::string> texts = GameTexts();
  ASSERT_GE(texts.size(), 10u);
  const std::string question =
      "夜じゅう降った雪は、朝六時にやんだ。七時、庭の奥の離れで金庫が開けられているのが見つかった。"
      "雪の上には、母屋から離れへ向かう足あとが一人分。\n\n1　母屋\n2　離れの中";
  const Case cases[] = {
      {question, TextAnchor::UpperLeft, 1, 1},
      {question, TextAnchor::UpperLeft, 432 / 750.0f, 1},
      {texts[0], TextAnchor::UpperCenter, 1, 1},
      {texts[1], TextAnchor::UpperRight, 1080 / 750.0f, 3},
      {texts.back(), TextAnchor::UpperLeft, 360 / 750.0f, 2},  // sizes and colours
      // The finished second line no longer fits at the rounded-up glyph size, so the
      // first one is drawn again a size smaller.
      {"あいう\nあいうえおかきくけこ", TextAnchor::UpperLeft, 0.48f, 1, 24, 240},
  };
  size_t earlierLinesChanged = 0;
  for (const Case& c : cases) {
    TextRasterizer typed(_fonts), whole(_fonts);
    TextRequest request = Request(c.text);
    request.size = c.size, request.width = c.width, request.height = 572, request.lineSpacing = 1.2f;
    request.alignment = c.alignment, request.scale = c.scale;
    std::vector<std::string> lines;
    std::shared_ptr<const RenderedText> before;
    size_t count = 0;
    for (size_t end = 0; end < c.text.size(); ++count) {
      end = NextCharacter(c.text, end);
      request.text = c.text.substr(0, end);
      PlacedText placed = typed.Render(request);
      std::vector<std::string> now = LineTexts(placed.image->block);
      bool earlierLineChanged = AnEarlierLineChanged(lines, now);
      earlierLinesChanged += earlierLineChanged;
      // Only the last line is new: the others are the same pixels, so the same texture.
      if (before && !earlierLineChanged && !before->empty()) {
        EXPECT_GE(SharedLines(*before, *placed.image), before->lines.size() - 1) << request.text;
      }
      lines = now;
      before = placed.image;
      if (count % c.step != 0 && end < c.text.size()) continue;
      whole.Clear();
      PlacedText expected = whole.Render(request);
      ASSERT_TRUE(SamePixels(*placed.image, *expected.image)) << "scale " << c.scale << ": " << request.text;
      EXPECT_EQ(placed.x, expected.x);
      EXPECT_EQ(placed.y, expected.y);
    }
    EXPECT_LT(typed.RunDrawCount(), count * 2) << "typing draws about one run per character: " << c.text;
  }
  EXPECT_GT(earlierLinesChanged, 0u) << "the texts should move a phrase to the next line somewhere";
}

TEST_F(TextRasterizerTest, ATypedPrefixLeavesTheCacheForTheTextThatReplacesIt) {
  TextRasterizer rasterizer(_fonts);
  auto label = rasterizer.Render(Request("事件簿")).image;
  const std::string typed = "雨の午後、屋敷に三人の客が集まった。";
  for (size_t end = 0; end < typed.size();) {
    end = NextCharacter(typed, end);
    rasterizer.Render(Request(typed.substr(0, end)));
  }
  EXPECT_EQ(rasterizer.CachedCount(), 2u);
  EXPECT_EQ(rasterizer.Render(Request("事件簿")).image, label);
  EXPECT_EQ(rasterizer.DrawCount(), 1 + (typed.size() / 3));
  // Another style, or a text that does not extend the last one, replaces nothing.
  rasterizer.Render(Request(typed + "執事", Color(1, 0, 0)));
  rasterizer.Render(Request("傘"));
  EXPECT_EQ(rasterizer.CachedCount(), 4u);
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
  EXPECT_TRUE(placed.image->empty());
  EXPECT_EQ(placed.image->block.lines.size(), 1u);
}

TEST(TextRasterizer, EmptyTextGivesNoSurface) {
  FontLibrary fonts;
  TextRasterizer rasterizer(fonts);
  TextRequest request;
  request.text = "   ";
  EXPECT_TRUE(rasterizer.Render(request).image->empty());
}

}  // namespace

/*
 * Pins down how marked-up text is broken into lines and placed in a box, with a measurer simple
 * enough that the expected numbers can be worked out by hand. Nearly all the tests go through Lay,
 * which parses the markup into runs, builds the settings and returns the finished block; they then
 * read its lines, runs and metrics. Wrapping and anchoring are driven by tables, while single
 * tests cover mixed sizes, spacing, empty text and anchor names. No state passes from one test to
 * the next.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/ui/LineBreaker.h"
#include "tests/support/TextLines.h"

using namespace eng;

namespace {

// Every character is exactly `size` wide; vertical metrics are the layout's defaults.
TextMeasurer FakeMeasurer() {
  return {[](std::string_view text, int size) {
            size_t count = 0;
            // The loop has no step for pos because DecodeUtf8 moves it past a whole character. The
            // count is thus in characters, not bytes: "あいう" is 9 bytes but 3 characters, 30 wide
            // at size 10.
            for (size_t pos = 0; pos < text.size(); ++count) LineBreaker::DecodeUtf8(text, pos);
            return float(count * size);
          },
          nullptr};
}

// At the default size of 10, width / 10 is the number of characters that fit: 75 holds seven.
// Changing that default would shift most of the expected numbers below.
TextBlock Lay(const std::string& markup, float width, bool wrap = true,
              TextAnchor alignment = TextAnchor::UpperLeft, float height = 0, int size = 10,
              float lineSpacing = 1) {
  LayoutSettings settings{width, height, alignment, lineSpacing, wrap};
  return TextLayout::Layout(RichText::Parse(markup, size, Color()), settings, FakeMeasurer());
}

using Lines = std::vector<std::string>;

struct WrapCase {
  const char* name;
  const char* text;
  float width;
  Lines lines;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of WrapCase. A
// failing case then prints its text and width.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.text << " in " << c.width; }

class TextLayoutWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(TextLayoutWrap, FillsLinesUpToTheBoxWidth) {
  EXPECT_EQ(LineTexts(Lay(GetParam().text, GetParam().width)), GetParam().lines);
}

// In "full stop never starts a line" seven of the eight characters fit in 70, which would leave 」
// alone on the next line. Neither 」 nor 。 may start one, so は moves down with them. In "rest of a
// cut word shares a line" the cut leaves "gh", and "gh ij" is 50 wide, within 60.
INSTANTIATE_TEST_SUITE_P(
    Table, TextLayoutWrap,
    testing::Values(
        WrapCase{"words", "aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
        WrapCase{"exact fit stays on the line", "aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
        WrapCase{"trailing spaces hang", "aaa    bbb", 30, {"aaa", "bbb"}},
        WrapCase{"full stop never starts a line", "「こんにちは。」", 70, {"「こんにち", "は。」"}},
        WrapCase{"small kana stays behind", "ちょっと待って", 20, {"ちょっ", "と", "待っ", "て"}},
        WrapCase{"long vowel stays behind", "ラーメン", 10, {"ラー", "メ", "ン"}},
        WrapCase{"kinsoku wins over the width", "「こんにちは。」", 15, {"「こ", "ん", "に", "ち", "は。」"}},
        WrapCase{"long word cut by character", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        WrapCase{"latin after kana is cut", "あいうabcdefghijkl", 50, {"あいう", "abcde", "fghij", "kl"}},
        WrapCase{"rest of a cut word shares a line", "abcdefgh ij", 60, {"abcdef", "gh ij"}},
        WrapCase{"box narrower than a character", "abc", 5, {"a", "b", "c"}},
        WrapCase{"hard breaks", "a\nb", 100, {"a", "b"}},
        WrapCase{"trailing newline adds a line", "a\n", 100, {"a", ""}},
        WrapCase{"empty lines", "\n\n", 100, {"", "", ""}},
        WrapCase{"zero width does not wrap", "aaa bbb", 0, {"aaa bbb"}}),
    [](const testing::TestParamInfo<WrapCase>& info) {
      // gtest allows only letters, digits and underscores here, so "hard breaks" becomes
      // "hard_breaks". Names must still differ after the replacement.
      std::string name = info.param.name;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(TextLayout, WithoutWrapOnlyHardBreaksEndALine) {
  TextBlock block = Lay("aaa bbb ccc\nd", 20, false, TextAnchor::UpperCenter);
  EXPECT_EQ(LineTexts(block), (Lines{"aaa bbb ccc", "d"}));
  EXPECT_FLOAT_EQ(block.lines[0].x, -45);  // centred lines overflow both sides
  // The leftmost line sets the block's left: "d" starts at (20 - 10) / 2 = 5, the long line at (20
  // - 110) / 2 = -45.
  EXPECT_FLOAT_EQ(block.left, -45);
  EXPECT_FLOAT_EQ(block.width, 110);
}

struct AnchorCase {
  TextAnchor anchor;
  float x, top;
};

class TextLayoutAlignment : public testing::TestWithParam<AnchorCase> {};

TEST_P(TextLayoutAlignment, PlacesTheBlockInTheBox) {
  // "abc" at size 10 is 30 × 10 in a 100 × 100 box.
  TextBlock block = Lay("abc", 100, true, GetParam().anchor, 100);
  ASSERT_EQ(block.lines.size(), 1u);
  EXPECT_FLOAT_EQ(block.lines[0].x, GetParam().x);
  // A run's x is measured from the box, not from its line, so both have the same value here.
  EXPECT_FLOAT_EQ(block.lines[0].runs[0].x, GetParam().x);
  EXPECT_FLOAT_EQ(block.top, GetParam().top);
  EXPECT_FLOAT_EQ(block.height, 10);
}

// Centre is (100 - 30) / 2 = 35 across and (100 - 10) / 2 = 45 down; the far edges are 100 - 30 =
// 70 and 100 - 10 = 90.
INSTANTIATE_TEST_SUITE_P(Table, TextLayoutAlignment,
                         testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 0},
                                         AnchorCase{TextAnchor::UpperCenter, 35, 0},
                                         AnchorCase{TextAnchor::UpperRight, 70, 0},
                                         AnchorCase{TextAnchor::MiddleLeft, 0, 45},
                                         AnchorCase{TextAnchor::MiddleCenter, 35, 45},
                                         AnchorCase{TextAnchor::MiddleRight, 70, 45},
                                         AnchorCase{TextAnchor::LowerLeft, 0, 90},
                                         AnchorCase{TextAnchor::LowerCenter, 35, 90},
                                         AnchorCase{TextAnchor::LowerRight, 70, 90}));

TEST(TextLayout, EachLineIsAlignedOnItsOwn) {
  TextBlock block = Lay("aaaa\nbb", 100, true, TextAnchor::UpperRight);
  EXPECT_FLOAT_EQ(block.lines[0].x, 60);
  EXPECT_FLOAT_EQ(block.lines[1].x, 80);
}

TEST(TextLayout, AnchorNamesFromSceneFilesParse) {
  for (int i = 0; i < 9; ++i) {
    auto anchor = static_cast<TextAnchor>(i);
    EXPECT_EQ(ParseTextAnchor(TextAnchorName(anchor)), anchor);
  }
  // An unknown name gives no value instead of a default anchor, so the caller can tell it from a
  // real one.
  EXPECT_EQ(ParseTextAnchor("middlecenter"), std::nullopt);
  EXPECT_EQ(ParseTextAnchor(""), std::nullopt);
}

TEST(TextLayout, RunsOfDifferentSizesShareTheBaselineOfTheTallest) {
  TextBlock block = Lay("a<size=20>b</size>c", 100);
  const TextLine& line = block.lines[0];
  ASSERT_EQ(line.runs.size(), 3u);
  EXPECT_FLOAT_EQ(line.runs[1].x, 10);
  EXPECT_FLOAT_EQ(line.runs[2].x, 30);
  EXPECT_FLOAT_EQ(line.width, 40);
  EXPECT_FLOAT_EQ(line.height, 20);
  // The ascent is 0.8 of the size: 16 for the run of size 20 and 8 for those of size 10, whose top
  // is therefore 16 - 8 = 8.
  EXPECT_FLOAT_EQ(line.baseline, 16);
  EXPECT_FLOAT_EQ(line.runs[0].baseline, 16);
  EXPECT_FLOAT_EQ(line.runs[0].top, 8);  // the small run's own ascent above the shared baseline
  EXPECT_FLOAT_EQ(line.runs[1].top, 0);
}

TEST(TextLayout, ARunEndingAtABreakDoesNotCarryTheSpaceOrColourOver) {
  TextBlock block = Lay("<color=#ff0000>aaa</color> bbb", 35);
  ASSERT_EQ(LineTexts(block), (Lines{"aaa", "bbb"}));
  // The space belongs to the uncoloured run. A second run here would mean that a leftover of it
  // stayed on the first line.
  ASSERT_EQ(block.lines[0].runs.size(), 1u);
  EXPECT_EQ(block.lines[0].runs[0].color, Color(1, 0, 0));
  EXPECT_EQ(block.lines[1].runs[0].color, Color(1, 1, 1));
}

TEST(TextLayout, LineSpacingSeparatesLinesButNotTheLastLinesBottom) {
  TextBlock block = Lay("a\nb\nc", 100, true, TextAnchor::UpperLeft, 0, 10, 1.5f);
  EXPECT_FLOAT_EQ(block.lines[1].top, 15);
  EXPECT_FLOAT_EQ(block.lines[2].top, 30);
  EXPECT_FLOAT_EQ(block.lines[2].baseline, 38);
  // Lines are 10 × 1.5 = 15 apart, but the last adds only its own 10: 30 + 10 = 40, not 45.
  EXPECT_FLOAT_EQ(block.height, 40);
}

TEST(TextLayout, AnEmptyLineKeepsTheHeightOfItsSize) {
  // The first line holds nothing but its newline, so the newline's size 40 decides the height; "x"
  // then adds 10.
  TextBlock block = Lay("<size=40>\n</size>x", 100);
  ASSERT_EQ(block.lines.size(), 2u);
  EXPECT_FLOAT_EQ(block.lines[0].height, 40);
  EXPECT_FLOAT_EQ(block.lines[1].top, 40);
  EXPECT_FLOAT_EQ(block.height, 50);
}

TEST(TextLayout, EmptyTextHasNoLinesAndSitsAtTheAnchor) {
  TextBlock block = Lay("", 100, true, TextAnchor::MiddleCenter, 60);
  EXPECT_TRUE(block.lines.empty());
  EXPECT_FLOAT_EQ(block.height, 0);
  // A block of height 0 centred in 60 starts at (60 - 0) / 2 = 30.
  EXPECT_FLOAT_EQ(block.top, 30);
}

}  // namespace

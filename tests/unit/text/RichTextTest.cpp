/*
 * Feeds markup to RichText::Parse and compares the runs it returns, each a stretch of text with
 * one size and colour. The table shows the rule behind them: a tag takes effect when its value is
 * valid and it has a partner, and otherwise stays in the text as written. Every case starts from
 * the same base size and white, so a run without a tag around it must carry exactly those.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <ostream>

using eng::Color;
using eng::RichText;
using eng::TextRun;

namespace eng {
// Has to be in TextRun's own namespace, where GoogleTest finds it by argument-dependent lookup; in
// the unnamed namespace below, a failure would not use it.
void PrintTo(const TextRun& run, std::ostream* os) {
  *os << "{\"" << run.text << "\", " << run.size << ", (" << run.color.r << "," << run.color.g << ","
      << run.color.b << "," << run.color.a << ")}";
}
}  // namespace eng

namespace {

constexpr int kBase = 28;
const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
// The hexadecimal alpha 80 is 128 of 255. Runs are compared with EXPECT_EQ and no tolerance, so
// the value is written as that same division.
const Color kGreenHalf{0, 1, 0, 128 / 255.0f};

struct ParseCase {
  const char* name;
  const char* markup;
  std::vector<TextRun> runs;
};

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesTheRunsOfEachStyle) {
  EXPECT_EQ(RichText::Parse(GetParam().markup, kBase, kWhite), GetParam().runs);
}

// The expected result for markup that must come through untouched: one run in the base style.
std::vector<TextRun> Plain(const char* text) { return {{text, kBase, kWhite}}; }

// In "crossed", closing the size brings b back to 28 while the red lasts until its own closing
// tag. In "inner of two opens closes", the single closing tag pairs with the nearer opening one,
// which leaves the outer tag as plain text.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    testing::Values(
        ParseCase{"plain", "事件簿", Plain("事件簿")},
        ParseCase{"empty", "", {}},
        ParseCase{"size", "a<size=40>b</size>c", {{"a", kBase, kWhite}, {"b", 40, kWhite}, {"c", kBase, kWhite}}},
        ParseCase{"nested", "<color=#FF0000>r<size=10>s</size>t</color>",
                  {{"r", kBase, kRed}, {"s", 10, kRed}, {"t", kBase, kRed}}},
        ParseCase{"alpha", "<color=#00ff0080>g</color>", {{"g", kBase, kGreenHalf}}},
        ParseCase{"crossed", "<size=40><color=#ff0000>a</size>b</color>", {{"a", 40, kRed}, {"b", kBase, kRed}}},
        ParseCase{"same style merges", "a<size=28>b</size>c", Plain("abc")},
        ParseCase{"empty tag pair", "<size=40></size>", {}},
        ParseCase{"newline stays, escape untouched", "a\nb\\nc", Plain("a\nb\\nc")},
        ParseCase{"unclosed", "<size=40>big", Plain("<size=40>big")},
        ParseCase{"close without open", "a</color>b", Plain("a</color>b")},
        ParseCase{"inner of two opens closes", "<size=10><size=20>x</size>",
                  {{"<size=10>", kBase, kWhite}, {"x", 20, kWhite}}},
        ParseCase{"unknown tag", "<b>bold</b>", Plain("<b>bold</b>")},
        ParseCase{"size not a number", "<size=big>x</size>", Plain("<size=big>x</size>")},
        ParseCase{"size zero", "<size=0>x</size>", Plain("<size=0>x</size>")},
        ParseCase{"size negative", "<size=-5>x</size>", Plain("<size=-5>x</size>")},
        ParseCase{"size too large", "<size=1000>x</size>", Plain("<size=1000>x</size>")},
        ParseCase{"size with space", "<size=40 >x</size>", Plain("<size=40 >x</size>")},
        ParseCase{"colour name", "<color=red>x</color>", Plain("<color=red>x</color>")},
        ParseCase{"colour of 5 digits", "<color=#12345>x</color>", Plain("<color=#12345>x</color>")},
        ParseCase{"colour not hex", "<color=#GG0000>x</color>", Plain("<color=#GG0000>x</color>")},
        ParseCase{"stray angle brackets", "a < b > c", Plain("a < b > c")},
        ParseCase{"bracket before a tag", "<<size=40>x</size>", {{"<", kBase, kWhite}, {"x", 40, kWhite}}}),
    [](const testing::TestParamInfo<ParseCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "size not a number"
      // becomes size_not_a_number. Names must still differ after this, or the suite will not
      // register.
      std::string name = info.param.name;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(RichText, StripRemovesOnlyTheTagsItUnderstands) {
  // The pair with a valid size goes, while <b> stays because it is not a known tag.
  EXPECT_EQ(RichText::Strip("<size=40>「はい」</size><b>"), "「はい」<b>");
}

}  // namespace

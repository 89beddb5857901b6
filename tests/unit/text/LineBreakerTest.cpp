#include "engine/ui/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>

using eng::BreakKind;
using eng::LineBreaker;

namespace {

// The text with '|' where a line may break and '!' after a hard break.
std::string MarkBreaks(const std::string& text) {
  std::vector<BreakKind> breaks = LineBreaker::Analyse(text);
  std::string marked;
  for (size_t i = 0; i < text.size(); ++i) {
    marked += text[i];
    if (breaks[i] == BreakKind::Allowed) marked += '|';
    if (breaks[i] == BreakKind::Mandatory) marked += '!';
  }
  return marked;
}

// The text with '^' at the character boundaries a too-long word may be cut at.
std::string MarkCuts(const std::string& text) {
  std::vector<BreakKind> breaks = LineBreaker::Analyse(text);
  std::string marked;
  for (size_t i = 0; i < text.size(); ++i) {
    marked += text[i];
    if (breaks[i] == BreakKind::Char || breaks[i] == BreakKind::Allowed) marked += '^';
  }
  return marked;
}

struct BreakCase {
  const char* text;
  const char* marked;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.text; }

class JapaneseLineBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(JapaneseLineBreaks, BreakOnlyWhereTheRulesAllow) {
  EXPECT_EQ(MarkBreaks(GetParam().text), GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JapaneseLineBreaks,
    testing::Values(
        // no break before 。 or 」, none after 「
        BreakCase{"「こんにちは。」", "「こ|ん|に|ち|は。」"},
        BreakCase{"彼は「はい」と言った", "彼|は|「は|い」|と|言っ|た"},
        // small kana and the long vowel mark stay with the character before them
        BreakCase{"ちょっと待って", "ちょっ|と|待っ|て"},
        BreakCase{"ラーメン", "ラー|メ|ン"},
        BreakCase{"ぁぃぅぇぉっゃゅょゎ", "ぁぃぅぇぉっゃゅょゎ"},
        BreakCase{"ァィゥェォッャュョヮヵヶ", "ァィゥェォッャュョヮヵヶ"},
        BreakCase{"ｼｮｰﾄ", "ｼｮｰ|ﾄ"},
        // closing marks, ！？ and ・ never start a line, （ never ends one
        BreakCase{"本当！？です", "本|当！？|で|す"},
        BreakCase{"中・点", "中・|点"},
        BreakCase{"カフェ（喫茶）へ、", "カ|フェ|（喫|茶）|へ、"},
        // latin keeps its words
        BreakCase{"Hello world", "Hello |world"},
        BreakCase{"犯人はAlice。", "犯|人|は|Alice。"},
        // newlines are hard breaks, CR LF is one
        BreakCase{"あ\nい", "あ\n!い"},
        BreakCase{"a\r\nb", "a\r\n!b"}));

TEST(LineBreaker, CutsLongWordsOnlyBetweenWholeCharacters) {
  EXPECT_EQ(MarkCuts("abc"), "a^b^c");
  EXPECT_EQ(MarkCuts("ab cd"), "a^b ^c^d");              // never a cut in front of a space
  EXPECT_EQ(MarkCuts("e\xCC\x81x"), "e\xCC\x81^x");     // e + combining acute stay together
  EXPECT_EQ(MarkCuts("ab。"), "a^b。");                  // a cut keeps the Japanese rules too
}

TEST(LineBreaker, MalformedUtf8GivesOneEntryPerByteAndNoCrash) {
  std::string text = "\xFF\xE3\x81" "abc\xE3";
  EXPECT_EQ(LineBreaker::Analyse(text).size(), text.size());
  EXPECT_TRUE(LineBreaker::Analyse("").empty());
}

}  // namespace

#include "engine/ui/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/BreakMarks.h"

using eng::BreakKind;
using eng::LineBreaker;

namespace {

// The text with '|' where a line may break and '!' after a hard break.
std::string MarkBreaks(const std::string& text) { return MarkBreakKinds(text, {'|', '!', 0}); }

// The text with '^' at the character boundaries a too-long word may be cut at.
std::string MarkCuts(const std::string& text) { return MarkBreakKinds(text, {'^', 0, '^'}); }

// Every kind of boundary: '|' a line may break, '!' after a hard break, '^' only a
// cut of a too-long word, nothing where the text never breaks.
std::string MarkAll(const std::string& text) { return MarkBreakKinds(text, {'|', '!', '^'}); }

// What may happen at the boundary after the first `prefix` bytes of `text`.
BreakKind KindAfter(const std::string& text, size_t prefix) { return LineBreaker::Analyse(text).at(prefix - 1); }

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

TEST(LineBreaker, EveryKindOfBoundaryIsReportedWhereItBelongs) {
  EXPECT_EQ(MarkAll("Hello world"), "H^e^l^l^o |w^o^r^l^d");  // inside a word only cuts, none before the space
  EXPECT_EQ(MarkAll("犯人は「猫」。"), "犯|人|は|「猫」。");     // kinsoku pairs never break, not even as a cut
  EXPECT_EQ(MarkAll("あ\nい"), "あ\n!い");
  EXPECT_EQ(MarkAll("e\xCC\x81x"), "e\xCC\x81^x");              // nothing inside a character or a cluster
  EXPECT_EQ(LineBreaker::Analyse("あい").back(), BreakKind::None) << "the end of the text is no break";
}

// 「 and its kin never end a line, 」 and its kin never start one, whatever the
// underlying Unicode rules allow; the line may still break in front of an opening
// bracket and after a closing one.
TEST(LineBreaker, AnOpeningBracketNeverEndsALineAndAClosingOneNeverStartsOne) {
  const std::string a = "あ", i = "い";
  for (std::string open : {"「", "『", "（", "［", "｛", "〔", "〈", "《", "【", "〘", "〖", "〝", "‘", "“", "｢"}) {
    std::string text = a + open + i;
    EXPECT_EQ(KindAfter(text, a.size() + open.size()), BreakKind::None) << MarkAll(text);
    EXPECT_NE(KindAfter(text, a.size()), BreakKind::None) << MarkAll(text);
  }
  for (std::string close : {"」", "』", "）", "］", "｝", "〕", "〉", "》", "】", "〙", "〗", "〟", "’", "”", "｣"}) {
    std::string text = a + close + i;
    EXPECT_EQ(KindAfter(text, a.size()), BreakKind::None) << MarkAll(text);
    EXPECT_NE(KindAfter(text, a.size() + close.size()), BreakKind::None) << MarkAll(text);
  }
}

// A malformed byte stands alone as one replacement character: it keeps neither a
// hard break nor a split word around it, and the characters after it stay whole.
TEST(LineBreaker, MalformedBytesBreakLikeSingleCharactersAndLeaveTheRestIntact) {
  EXPECT_EQ(MarkAll("\xFF\xE3\x81" "abc\xE3"), "\xFF|\xE3|\x81|a^b^c|\xE3");
  EXPECT_EQ(MarkAll("\xE3\x81" "あい"), "\xE3|\x81|あ|い");
  EXPECT_EQ(MarkAll("ab\x80\x80。"), "a^b|\x80|\x80。");
}

}  // namespace

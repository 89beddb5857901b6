#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/LineBreaker.h"
#include "engine/ui/PhraseScorer.h"
#include "tests/support/BreakMarks.h"

using eng::BreakKind;
using eng::LineBreaker;
using eng::PhraseScorer;

namespace {

// The shipped model as the default scorer for the test's length.
class PhraseLineBreak : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PhraseScorer::LoadDefault(JIKENBO_ASSETS "/budoux/ja.json")); }
  void TearDown() override { PhraseScorer::SetDefault(nullptr); }
};

// The text with '|' where a line may break.
std::string MarkBreaks(const std::string& text) { return MarkBreakKinds(text, {'|', 0, 0}); }

}  // namespace

TEST_F(PhraseLineBreak, JapaneseLinesBreakBetweenPhrasesOnly) {
  struct Case {
    const char* text;
    const char* marked;
  } table[] = {
      {"答えを見ることができます。", "答えを|見る|ことが|できます。"},
      {"ヒントを見てください。", "ヒントを|見てください。"},
      {"犯人はどうする？", "犯人は|どうする？"},
      {"動画をみますか?", "動画を|みますか?"},
      // kinsoku still holds: no phrase boundary puts 。 or a small kana first
      {"見つかった。雪の上には", "見つかった。|雪の|上には"},
      // Latin text keeps its own opportunities
      {"TEST AD banner", "TEST |AD |banner"},
  };
  for (auto& t : table) EXPECT_EQ(MarkBreaks(t.text), t.marked) << t.text;
}

TEST_F(PhraseLineBreak, APhraseLongerThanALineMayHoldIsSplitWhereAPhraseMostNearlyStarts) {
  const std::string text = "浮かび上がらせるためには、";
  std::vector<BreakKind> breaks = LineBreaker::Analyse(text);
  // Pieces between kept breaks are no longer than the longest whole phrase.
  size_t piece = 0, longest = 0, pos = 0;
  while (pos < text.size()) {
    LineBreaker::DecodeUtf8(text, pos);
    ++piece;
    if (pos < text.size() && breaks[pos - 1] == BreakKind::Allowed) longest = std::max(longest, piece), piece = 0;
  }
  longest = std::max(longest, piece);
  EXPECT_LE(longest, LineBreaker::kLongestWholePhrase) << MarkBreaks(text);
  // The phrases only narrow the opportunities: each one dropped stays a place to
  // cut a piece that fits no line at all, and nothing else changes.
  auto scorer = PhraseScorer::Default();
  PhraseScorer::SetDefault(nullptr);
  std::vector<BreakKind> plain = LineBreaker::Analyse(text);
  PhraseScorer::SetDefault(scorer);
  for (size_t i = 0; i < text.size(); ++i) {
    if (plain[i] == BreakKind::Allowed)
      EXPECT_TRUE(breaks[i] == BreakKind::Allowed || breaks[i] == BreakKind::Char) << "byte " << i;
    else
      EXPECT_EQ(breaks[i], plain[i]) << "byte " << i;
  }
}

TEST(PhraseScorer, ADocumentThatIsNoModelIsRefusedWithAReason) {
  struct Case {
    const char* json;
    const char* reason;
  } table[] = {
      {"[1, 2]", "not a JSON object"},
      {"{\"UW1\": [1]}", "group UW1 is not an object"},
      {"{\"BW2\": {\"の\": 5}}", "\"の\" is not a 2-character n-gram"},
      {"{\"UW3\": {\"の\": \"many\"}}", "whole-number score"},
      {"{\"XX\": {}}", "none of the groups"},
  };
  for (auto& t : table) {
    PhraseScorer scorer;
    std::string error;
    EXPECT_FALSE(scorer.Load(t.json, &error)) << t.json;
    EXPECT_NE(error.find(t.reason), std::string::npos) << t.json << ": " << error;
    EXPECT_TRUE(scorer.empty());
    EXPECT_EQ(scorer.PhraseStarts(U"答えを見る"), std::vector<bool>(5, false));
  }
}

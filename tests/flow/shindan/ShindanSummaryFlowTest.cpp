// The multi-question diagnosis through the shipped summary scene: the question
// number and count, the answer stored for the cushion screen, yes and no there,
// the question limit, sharing, and the detective type chosen most often.
#include <gtest/gtest.h>

#include "ShindanGame.h"
#include "content/EditorSettingData.h"
#include "core/ExUtils.h"
#include "core/GameManager.h"
#include "engine/platform/Platform.h"
#include "modes/shindan/ShindanSummaryPlayLayer.h"
#include "modes/shindan/ShindanSupport.h"
#include "progress/LevelSaveData.h"

namespace {
std::string Answer(char letter) { return std::string("Layers/ShindanSummaryPlayLayer/ShindanSelect/btn_") + letter; }

// Each test starts on the first question of case 0, and the helpers work in turns: AnswerWith
// needs the question screen and leaves the cushion screen up, so a Cushion call with btn_yes or
// btn_no has to come before the next AnswerWith.
struct Summary : ::testing::Test {
  ShindanGame g{"shindan_summary", "eight_questions.json"};
  void SetUp() override {
    ASSERT_TRUE(g.loaded());
    g.Enter(0);
    ASSERT_EQ(g.Layer(), "ShindanSummaryPlayLayer");
  }
  std::string Number() { return g.TextAt("Layers/ShindanSummaryPlayLayer/StageText"); }
  std::string Count() { return g.TextAt("Layers/ShindanSummaryPlayLayer/play_header/stageText"); }
  // Answers the question shown and waits for the cushion screen.
  void AnswerWith(char letter) {
    // The extra 0.05 s carries the game just past the delay, so the switch to the cushion screen
    // has happened when the layer is checked.
    ASSERT_TRUE(g.Tap(Answer(letter), ShindanSummaryPlayLayer::kCushionDelay + 0.05f));
    ASSERT_EQ(g.Layer(), "CushionLayer");
  }
  void Cushion(const char* button, float seconds) { ASSERT_TRUE(g.Tap(std::string("Layers/CushionLayer/") + button, seconds)); }
};
}  // namespace

TEST_F(Summary, WithAStageCountOfFiveAnEightQuestionCaseEndsAfterTheFifthYes) {
  // The document holds eight questions, yet the counter reads "1/5" to "5/5" and the fifth yes
  // leads to the confirm screen instead of a sixth question.
  for (int q = 1; q <= 5; ++q) {
    SCOPED_TRACE("question " + std::to_string(q));
    EXPECT_EQ(Number(), "Q." + std::to_string(q));
    EXPECT_EQ(Count(), std::to_string(q) + "/5");
    // Questions 1, 3 and 5 take C, questions 2 and 4 take A.
    AnswerWith(q % 2 ? 'C' : 'A');
    Cushion("btn_yes", 0.35f);
    if (q < 5) { ASSERT_EQ(g.Layer(), "ShindanSummaryPlayLayer"); }
  }
  EXPECT_EQ(g.Layer(), "ConfirmLayer");
  EXPECT_EQ(g.gm().CurrentSection, 0);
  EXPECT_EQ(g.gm().GetLevelSaveData(0).status, LevelSaveData::Clear);
  EXPECT_EQ(g.gm().GetLevelSaveData(1).status, LevelSaveData::Open);
  // Three C against two A: the result is the type of C.
  ASSERT_TRUE(g.Tap("Layers/ConfirmLayer/btn_result", 1.5f));
  ASSERT_TRUE(g.WaitForLayer("ResultLayer", 2));
  EXPECT_EQ(g.TextAt("Layers/ResultLayer/ShindanType/name"), "虫めがね探偵");
}

TEST_F(Summary, BThenDWithinTheDelayLeavesFourAndEntersTheCushionOnce) {
  // The count is compared with its value before the first tap, so entries counted earlier do not
  // matter.
  int64_t paced = g.gm().InterstitialCount;
  ASSERT_TRUE(g.Tap(Answer('B'), 0.2f));
  // This ends 0.5 s after B but only 0.3 s after D. A delay still running from B would already
  // have opened the cushion screen.
  ASSERT_TRUE(g.Tap(Answer('D'), ShindanSummaryPlayLayer::kCushionDelay - 0.1f));
  EXPECT_EQ(g.Layer(), "ShindanSummaryPlayLayer") << "the switch waits 0.4 s from the last answer";
  g.h().Advance(0.2f);
  EXPECT_EQ(g.Layer(), "CushionLayer");
  EXPECT_EQ(g.gm().SelectedShindanNum, 4);
  // Another half second gives a leftover switch from the first tap time to show up as a second
  // entry.
  g.h().Advance(0.5f);
  EXPECT_EQ(g.gm().InterstitialCount, paced + 1) << "the cushion screen was entered once";
  EXPECT_EQ(g.summary().answers()[0], 4);
}

TEST_F(Summary, NoOnTheCushionShowsTheSameQuestionAgainAndItsNewAnswerReplacesTheOld) {
  AnswerWith('A');
  Cushion("btn_yes", 0.35f);
  AnswerWith('B');
  Cushion("btn_no", 0.35f);
  ASSERT_EQ(g.Layer(), "ShindanSummaryPlayLayer");
  EXPECT_EQ(Number(), "Q.2");
  EXPECT_EQ(g.gm().SelectedShindanNum, -1);
  EXPECT_TRUE(g.Active("Header")) << "the way back is there";
  AnswerWith('A');
  // There is one slot per question, holding 1 for A to 4 for D and 0 while unanswered. The second
  // slot ends with the 1 of the new A, not the 2 of the refused B.
  EXPECT_EQ(g.summary().answers(), (std::vector<int32_t>{1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ShindanSupport::DiagnosisOf(0), 1);
}

TEST_F(Summary, ShareSendsTheCaseAndQuestionNumberOnlyWhilePlaying) {
  AnswerWith('A');
  Cushion("btn_yes", 0.35f);
  ASSERT_EQ(Number(), "Q.2");
  ASSERT_TRUE(g.Tap("Layers/ShindanSummaryPlayLayer/btn_share", 1.5f));
  // The two placeholders take the title of the case and the number of the question on screen, here
  // the second.
  std::string expected = ExUtils::Format(EditorSettingData::Get().SHARE_TEXT, {"八問の診断", "2"});
  EXPECT_EQ(g.summary().lastShareText(), expected);
  EXPECT_EQ(g.h().app().platform().share().LastShared().text, expected);

  g.summary().OnPointerClickQuestion();  // a header dialog pauses play
  g.h().Advance(0.6f);
  ASSERT_TRUE(g.DialogShown("QuestionDialog"));
  // Calling the handler directly tests its own check of the play state, whether or not the dialog
  // would block a tap on the button.
  g.summary().OnPointerBtnShare();
  g.h().Advance(1.5f);
  EXPECT_EQ(g.h().app().platform().share().Requests().size(), 1u) << "nothing more was shared";
}

TEST(ShindanDiagnosis, TheMostChosenLetterWinsAndATieGoesToTheEarlierOne) {
  // "Earlier" means earlier in the alphabet, not first answered: in {4, 4, 1, 1, 2} both 4 and 1
  // occur twice, and 1 wins. Values outside 1 to 4 are not counted, so {0, 5, -1} gives 0 just as
  // an empty list does.
  const std::pair<std::vector<int32_t>, int32_t> cases[] = {
      {{1, 3, 3}, 3}, {{2, 1}, 1}, {{4, 4, 1, 1, 2}, 1}, {{}, 0}, {{0, 5, -1}, 0}, {{0, 4, 0}, 4}};
  for (const auto& [answers, expected] : cases) EXPECT_EQ(ShindanSupport::DominantAnswer(answers), expected);
}

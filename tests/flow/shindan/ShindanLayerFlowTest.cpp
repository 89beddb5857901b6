// The one-question diagnosis through the shipped diagnosis scene and its own
// document: the answers, the confirmation panel and its delays, the step to the
// confirm screen and the result with the detective type of the answer, and the
// case played through so the list moves on.
#include <gtest/gtest.h>

#include "ShindanGame.h"
#include "core/GameManager.h"
#include "modes/shindan/ShindanLayer.h"
#include "progress/LevelSaveData.h"

namespace {
constexpr const char* kConfirmPanel = "Layers/ShindanLayer/ShindanConfirm";
constexpr const char* kYes = "Layers/ShindanLayer/ShindanConfirm/btn_yes";
constexpr const char* kNo = "Layers/ShindanLayer/ShindanConfirm/btn_no";
std::string Answer(char letter) { return std::string("Layers/ShindanLayer/ShindanSelect/btn_") + letter; }

struct OneQuestion : ::testing::Test {
  ShindanGame g{"shindan", ""};
  void SetUp() override {
    ASSERT_TRUE(g.loaded());
    g.Enter(0);
    ASSERT_EQ(g.Layer(), "ShindanLayer");
  }
  // Taps an answer and waits for its confirmation panel.
  void Choose(char letter) {
    ASSERT_TRUE(g.Tap(Answer(letter)));
    g.h().Advance(ShindanLayer::kConfirmDelay + 0.05f);
    ASSERT_TRUE(g.Active(kConfirmPanel));
  }
};
}  // namespace

TEST_F(OneQuestion, TheQuestionAndTheAnswerLabelsComeFromTheSection) {
  EXPECT_EQ(g.TextAt("Layers/ShindanLayer/QuestionBox/Text"), g.one().currentSection().Question);
  EXPECT_EQ(g.TextAt(Answer('B') + "/Text"), "気になる街へ出かける");
  EXPECT_EQ(g.TextAt("Layers/ShindanLayer/play_header/stageText"), "001");
  EXPECT_EQ(g.gm().SelectedShindanNum, -1);
  EXPECT_TRUE(g.gm().isPlaying);
  EXPECT_FALSE(g.Active(kConfirmPanel));
  EXPECT_FALSE(g.Active("Layers/ShindanLayer/StageImage")) << "the case picture is not part of this screen";
  EXPECT_TRUE(g.Active("Header")) << "the way back is there";
}

TEST_F(OneQuestion, CThenYesStoresThreeAndShowsTheConfirmScreenAQuarterSecondLater) {
  ASSERT_TRUE(g.Tap(Answer('C')));
  g.h().Advance(ShindanLayer::kConfirmDelay - 0.05f);
  EXPECT_FALSE(g.Active(kConfirmPanel)) << "the panel waits 0.25 s";
  g.h().Advance(0.1f);
  ASSERT_TRUE(g.Active(kConfirmPanel));
  EXPECT_EQ(g.TextAt("Layers/ShindanLayer/ShindanConfirm/ImageBg/SelectedImage/Text"), "C  窓から人通りをながめる");

  ASSERT_TRUE(g.Tap(kYes));
  EXPECT_EQ(g.gm().SelectedShindanNum, 3);
  g.h().Advance(ShindanLayer::kConfirmLayerDelay - 0.03f);
  EXPECT_EQ(g.Layer(), "ShindanLayer");
  g.h().Advance(0.05f);
  EXPECT_EQ(g.Layer(), "ConfirmLayer");

  // The case is played through: it is cleared, the next one opens, and the
  // result screen shows this case with the type of answer C.
  EXPECT_EQ(g.gm().GetLevelSaveData(0).status, LevelSaveData::Clear);
  EXPECT_EQ(g.gm().GetLevelSaveData(1).status, LevelSaveData::Open);
  EXPECT_EQ(g.gm().SelectStageNumber, 1);
  ASSERT_TRUE(g.Tap("Layers/ConfirmLayer/btn_result", 1.5f));
  ASSERT_TRUE(g.WaitForLayer("ResultLayer", 2));
  EXPECT_EQ(g.TextAt("Layers/ResultLayer/resultSubject"), "休日の探偵診断");
  EXPECT_EQ(g.TextAt("Layers/ResultLayer/ShindanType/name"), "虫めがね探偵");
  EXPECT_EQ(g.SpriteAt("Layers/ResultLayer/ShindanType/picture"), "illust/shindan_choice_C");
}

TEST_F(OneQuestion, AThenNoThenBThenYesStoresTwo) {
  Choose('A');
  ASSERT_TRUE(g.Tap(kNo));
  EXPECT_EQ(g.one().selectedItemNum(), -1);
  g.h().Advance(ShindanLayer::kNoHideDelay + 0.05f);
  EXPECT_FALSE(g.Active(kConfirmPanel));
  EXPECT_TRUE(g.Active("Layers/ShindanLayer/ShindanSelect")) << "the answers stay";
  EXPECT_EQ(g.gm().SelectedShindanNum, -1);

  Choose('B');
  ASSERT_TRUE(g.Tap(kYes, 0.3f));
  EXPECT_EQ(g.gm().SelectedShindanNum, 2);
  EXPECT_EQ(g.Layer(), "ConfirmLayer");
}

TEST_F(OneQuestion, EveryNumberPastCShowsTheBackgroundOfD) {
  const std::pair<int, const char*> cases[] = {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {0, "D"}, {5, "D"}, {-1, "D"}};
  for (auto [num, letter] : cases)
    EXPECT_EQ(g.one().SetAnswerBGImage(num), std::string("illust/shindan_choice_") + letter) << num;
  Choose('D');
  EXPECT_EQ(g.SpriteAt("Layers/ShindanLayer/ShindanConfirm/ImageBg/SelectedImage"), "illust/shindan_choice_D");
  EXPECT_FALSE(g.Active("Layers/ShindanLayer/ShindanConfirm/ImageBg/resultImage")) << "the result picture names no picture";
}

TEST_F(OneQuestion, TheCaseCounterOfTheThirdCaseReads003) {
  g.Enter(2);
  EXPECT_EQ(g.TextAt("Layers/ShindanLayer/play_header/stageText"), "003");
  EXPECT_EQ(g.TextAt("Layers/ShindanLayer/StageText"), "CASE 3");
}

// Confirming plays the case through, so it must happen once and only on this screen.
TEST_F(OneQuestion, YesCountsOnceAndNotAfterThePlayerHasLeft) {
  Choose('A');
  ASSERT_TRUE(g.Tap(kYes));
  ASSERT_TRUE(g.Tap(kYes)) << "the panel is still up for a quarter second";
  g.h().Advance(0.5f);
  EXPECT_EQ(g.Layer(), "ConfirmLayer");
  EXPECT_EQ(g.gm().SelectStageNumber, 1) << "the second yes did not complete the next case";
  EXPECT_EQ(g.gm().GetLevelSaveData(1).status, LevelSaveData::Open);

  // Case 2: yes, then back to the list within the delay.
  g.Enter(1);
  Choose('B');
  ASSERT_TRUE(g.Tap(kYes));
  ASSERT_TRUE(g.Tap("Header/btn_back", 0.5f));
  EXPECT_EQ(g.Layer(), "StageSelectLayer");
  EXPECT_EQ(g.gm().GetLevelSaveData(1).status, LevelSaveData::Open) << "the case left before the switch is not completed";
  EXPECT_EQ(g.gm().GetLevelSaveData(2).status, LevelSaveData::Lock);
}

TEST_F(OneQuestion, ComingBackClosesAPanelLeftOpen) {
  Choose('D');
  ASSERT_TRUE(g.Tap("Header/btn_back", 0.2f));
  ASSERT_EQ(g.Layer(), "StageSelectLayer");
  g.Enter(0);
  EXPECT_FALSE(g.Active(kConfirmPanel));
  EXPECT_EQ(g.one().selectedItemNum(), -1);
}

TEST_F(OneQuestion, HeaderDialogsOpenOnlyWhilePlaying) {
  ASSERT_TRUE(g.Tap("Layers/ShindanLayer/btn_hint", 0.6f));
  EXPECT_TRUE(g.DialogShown("HintDialog"));
  EXPECT_FALSE(g.gm().isPlaying);
  g.one().OnPointerClickQuestion();
  g.h().Advance(0.6f);
  EXPECT_FALSE(g.DialogShown("QuestionDialog")) << "play is paused by the open hint";
}

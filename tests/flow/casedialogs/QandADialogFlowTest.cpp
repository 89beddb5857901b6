#include <gtest/gtest.h>

#include <set>

#include "CaseDialogsHarness.h"
#include "content/Status.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "modes/case/QandADialog.h"
#include "modes/case/QandAJson.h"

namespace {

// Answers the question showing with `yes` and returns the result text shown.
std::string Answer(DialogsGame& g, bool yes) {
  EXPECT_TRUE(g.Tap(yes ? "QandADialog/btn_yes" : "QandADialog/btn_no"));
  return g.TextAt("QandADialog/bg/txt_question");
}

// The questions one opening of QuestionNum questions asks.
std::vector<std::string> AskAll(DialogsGame& g) {
  std::vector<std::string> asked;
  g.Open("QandADialog", 0, 0);
  for (int i = 0; i < g.platform().QuestionNum; ++i) {
    asked.push_back(g.TextAt("QandADialog/bg/txt_question"));
    Answer(g, true);
    if (i + 1 < g.platform().QuestionNum) { EXPECT_TRUE(g.Tap("QandADialog/btn_next")); }
  }
  return asked;
}

// The ad views on screen outside the trap: AdMob, ADG and Pangle stand-ins in the System layer.
int RectanglesOnScreen(DialogsGame& g) {
  int shown = 0;
  eng::GameObject* system = g.h().Find("Canvas/System");
  if (!system) return 0;
  for (auto& child : system->children()) {
    const std::string& name = child->name();
    bool view = name.rfind("AdMobView_", 0) == 0 || name.rfind("AdgView_", 0) == 0 || name.rfind("PangleExpress_", 0) == 0;
    if (view && child->activeInHierarchy()) ++shown;
  }
  return shown;
}

}  // namespace

// The shipped scene carries the ad managers, so the rectangle the dialog shows lies beside its
// buttons and every tap below has to reach them.
TEST(QandADialogFlow, ThreeQuestionsCountOneTwoThreeAndTheLastResultThanksAndOffersOnlyClose) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  g.h().Advance(4);  // the rectangles load
  g.platform().QaTrapCount = 100;
  std::optional<InputJson> file = InputJson::Load(JIKENBO_ASSETS, InputJson::kDefaultResource);
  ASSERT_TRUE(file);
  std::set<std::string> known;
  for (auto& q : file->data) known.insert(q.mes);

  g.Open("QandADialog", 0, 0);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE("question " + std::to_string(n));
    EXPECT_EQ(g.TextAt("QandADialog/txt_title"), "アンケート");
    EXPECT_EQ(g.TextAt("QandADialog/count_bg/Text"), std::to_string(n) + "/3");
    EXPECT_TRUE(known.count(g.TextAt("QandADialog/bg/txt_question")));
    EXPECT_EQ(g.TextAt("QandADialog/btn_yes/label"), "はい");
    EXPECT_TRUE(g.Active("QandADialog/btn_yes"));
    EXPECT_FALSE(g.Active("QandADialog/btn_next"));
    EXPECT_FALSE(g.Active("QandADialog/btn_close"));
    EXPECT_EQ(Answer(g, n != 2), n != 2 ? "はい" : "いいえ");
    EXPECT_EQ(g.TextAt("QandADialog/txt_title"), "回答結果");
    EXPECT_FALSE(g.Active("QandADialog/btn_yes"));
    EXPECT_FALSE(g.Active("QandADialog/count_bg"));
    if (n < 3) {
      EXPECT_EQ(g.TextAt("QandADialog/txt_option"), "次の質問をお答えください！");
      EXPECT_TRUE(g.Active("QandADialog/btn_next"));
      ASSERT_TRUE(g.Tap("QandADialog/btn_next"));
    }
  }
  EXPECT_EQ(g.TextAt("QandADialog/txt_option"), "アンケートにご協力いただき\nありがとうございました！");
  EXPECT_FALSE(g.Active("QandADialog/btn_next"));
  EXPECT_TRUE(g.Active("QandADialog/btn_close"));
  ASSERT_TRUE(g.Tap("QandADialog/btn_close"));
  g.h().Advance(0.6f);
  EXPECT_FALSE(g.Shown("QandADialog"));
  EXPECT_TRUE(g.h().LogContains("### QandA MaxAdManager.Instance.ShowBanner"));
  // A new opening starts counting again.
  g.Open("QandADialog", 0, 0);
  EXPECT_EQ(g.TextAt("QandADialog/count_bg/Text"), "1/3");
}

// The questions a fresh game with this seed asks in one four-question opening.
static std::vector<std::string> QuestionsWithSeed(uint32_t seed) {
  DialogsGameOptions o;
  o.seed = seed;
  DialogsGame g(o);
  EXPECT_TRUE(g.loaded());
  g.platform().QaTrapCount = 100;
  g.platform().QuestionNum = 4;
  return AskAll(g);
}

TEST(QandADialogFlow, TheSameSeedAsksTheSameQuestions) {
  std::vector<std::string> first = QuestionsWithSeed(5), second = QuestionsWithSeed(5), other = QuestionsWithSeed(6);
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

// QaTrapCount 2: every second answer, counted across openings, brings the trap.
TEST(QandADialogFlow, EverySecondAnswerBringsTheTrapAfterTrapTimeAndNextWaitsForItsClose) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  g.h().Advance(4);
  g.platform().QaTrapCount = 2;
  g.platform().TrapOn = 1;
  g.platform().TrapTime = 1.0f;
  g.Open("QandADialog", 0, 0);
  Answer(g, true);
  EXPECT_EQ(g.gm().QATrapCount, 1);
  ASSERT_TRUE(g.Tap("QandADialog/btn_next"));
  EXPECT_EQ(g.TextAt("QandADialog/count_bg/Text"), "2/3");

  Answer(g, false);
  EXPECT_EQ(g.gm().QATrapCount, 0);
  EXPECT_TRUE(g.h().LogContains("### Q&A TrapTime = 1"));
  ASSERT_TRUE(g.Tap("QandADialog/btn_next"));  // ignored while the trap is on its way
  EXPECT_EQ(g.TextAt("QandADialog/txt_title"), "回答結果");
  g.h().Advance(1.0f);
  ASSERT_TRUE(g.Active("QandADialog/Trap"));
  // The close control waits 0.5 s after the trap shows.
  ASSERT_TRUE(g.Tap("QandADialog/Trap/btn_close"));
  EXPECT_TRUE(g.Active("QandADialog/Trap"));
  g.h().Advance(0.5f);
  ASSERT_TRUE(g.Tap("QandADialog/Trap/btn_close"));
  EXPECT_FALSE(g.Active("QandADialog/Trap"));
  ASSERT_TRUE(g.Tap("QandADialog/btn_next"));
  EXPECT_EQ(g.TextAt("QandADialog/count_bg/Text"), "3/3");

  // The third answer is the first of the next pair; the next opening's first answer is its second.
  Answer(g, true);
  EXPECT_EQ(g.gm().QATrapCount, 1);
  ASSERT_TRUE(g.Tap("QandADialog/btn_close"));
  g.h().Advance(0.6f);
  g.Open("QandADialog", 0, 0);
  Answer(g, true);
  EXPECT_EQ(g.gm().QATrapCount, 0);
  g.h().Advance(1.0f);
  EXPECT_TRUE(g.Active("QandADialog/Trap"));
}

TEST(QandADialogFlow, TheAnswerToTheSixthQuestionNeverBringsTheTrap) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  g.platform().QuestionNum = 6;
  g.platform().QaTrapCount = 6;
  g.platform().TrapOn = 1;
  g.platform().TrapTime = 0.5f;
  g.Open("QandADialog", 0, 0);
  for (int n = 1; n <= 6; ++n) {
    Answer(g, true);
    if (n < 6) { ASSERT_TRUE(g.Tap("QandADialog/btn_next")); }
  }
  EXPECT_EQ(g.gm().QATrapCount, 0);  // the count was reached and starts again
  EXPECT_FALSE(g.h().LogContains("### Q&A TrapTime"));
  g.h().Advance(1.0f);
  EXPECT_FALSE(g.Active("QandADialog/Trap"));
  EXPECT_TRUE(g.Active("QandADialog/btn_close"));
}

// Every question and every answer draws the rectangle anew; when the draw lands on
// another network, the rectangle shown before must go, or two ads pile up under the card.
TEST(QandADialogFlow, ADrawOfAnotherNetworkReplacesTheRectangleShownBefore) {
  DialogsGameOptions o;
  o.content = "questionnaire_two_networks.json";  // AdMob and ADG half and half, no trap
  DialogsGame g(o);
  ASSERT_TRUE(g.loaded());
  g.h().Advance(4);
  std::set<int> drawn;
  auto check = [&](const std::string& step) {
    SCOPED_TRACE(step);
    drawn.insert(g.gm().CurrentRectangle);
    g.h().Advance(2.5f);  // reloaded views come back
    EXPECT_EQ(RectanglesOnScreen(g), 1);
  };
  g.Open("QandADialog", 0, 0);
  for (int n = 1; n <= 3; ++n) {
    check("question " + std::to_string(n));
    Answer(g, n % 2 == 1);
    check("answer " + std::to_string(n));
    if (n < 3) { ASSERT_TRUE(g.Tap("QandADialog/btn_next")); }
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 3}));  // both networks came up
  ASSERT_TRUE(g.Tap("QandADialog/btn_close"));
  g.h().Advance(0.6f);
  EXPECT_EQ(RectanglesOnScreen(g), 0);
}

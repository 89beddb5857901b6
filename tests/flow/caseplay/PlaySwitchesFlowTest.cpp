// The play screen's switches that the shipped scene leaves off, each through a
// fixture variant of the scene.
#include <gtest/gtest.h>

#include "CasePlayGame.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/case/PlayLayer.h"

namespace {
constexpr const char* kPlay = "Layers/PlayLayer/";
// Enters the play screen directly, without the list or its zoom. Going to ListLayer first makes
// the second SetLayer a real change of screen even when PlayLayer is already showing, as in the
// tests that enter twice. The fields are set between the two calls so that they are in place when
// the play screen starts.
void EnterPlay(CasePlayGame& g, int stage, int section, bool retry) {
  LayerManager::Instance()->SetLayer("ListLayer");
  g.gm().SelectStageNumber = stage;
  g.gm().SelectStageName = std::to_string(stage);
  g.gm().CurrentSection = section;
  g.gm().IsRetry = retry;
  LayerManager::Instance()->SetLayer("PlayLayer");
}
// Turns a fixture name into its scene path: "plain_title" becomes scenes/plain_title.json.
CasePlayOptions Scene(const char* name) {
  CasePlayOptions o;
  o.scene = std::string("scenes/") + name + ".json";
  return o;
}
}  // namespace

TEST(PlaySwitches, WithoutTheEffectOrTitleTheQuestionOpensAtOnceAndTheHeaderComesBack) {
  CasePlayGame g(Scene("plain_title"));
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.OpenList());
  ASSERT_TRUE(g.EnterCase(0));
  g.h().Advance(0.1f);
  EXPECT_TRUE(g.DialogShown("QuestionDialog"));
  EXPECT_FALSE(g.Active(std::string(kPlay) + "StageText"));
  // Only 0.1 seconds after entering, the picture is already at full scale, so no zoom effect is
  // running.
  EXPECT_FLOAT_EQ(g.Find(std::string(kPlay) + "StageImage")->rect().localScale().x, 1.f);
  g.h().Advance(0.5f);
  EXPECT_NEAR(g.Find("Header")->rect().LocalPosition().y, 609, 0.5) << "the way back stays open";
}

TEST(PlaySwitches, TheTitleOverlayShowsTheCaseAndHandsOverToTheQuestionOnce) {
  CasePlayGame g(Scene("title_overlay"));
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.OpenList());
  ASSERT_TRUE(g.EnterCase(0));
  g.h().Advance(0.2f);
  eng::GameObject* overlay = g.Find("OverUI/PlayTitleLayer");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(g.TextAt("OverUI/PlayTitleLayer/Plate/StageText"), "CASE 01");
  EXPECT_FALSE(g.DialogShown("QuestionDialog"));
  // The question was not up after 0.2 seconds and must follow by itself, without a tap on the
  // overlay.
  ASSERT_TRUE(g.h().AdvanceUntil([&] { return g.DialogShown("QuestionDialog"); }, 5));
  g.h().Advance(0.5f);
  EXPECT_EQ(g.Find("OverUI/PlayTitleLayer"), nullptr) << "the overlay is gone";
  // A count of 1 shows that the end of the overlay did not start the question step a second time.
  EXPECT_EQ(g.play().reviewCount(), 1) << "one question step";
}

TEST(PlaySwitches, WithTheAnswerButtonOnlyTheLastTapIsJudged) {
  CasePlayGame g(Scene("answer_button"));
  ASSERT_TRUE(g.loaded());
  // Entering as a retry skips the title, so the question can be closed right away.
  EnterPlay(g, 0, 0, true);
  ASSERT_TRUE(g.CloseQuestion());
  EXPECT_FALSE(g.Active(std::string(kPlay) + "AnswerButton"));
  ASSERT_TRUE(g.TapPicture({100, 100}));
  EXPECT_TRUE(g.Active(std::string(kPlay) + "AnswerButton"));
  EXPECT_FALSE(g.play().answerChecked());
  ASSERT_TRUE(g.TapPicture({650, 432}));
  // This is as long as the wait for ClearLayer after the button below, so a tap that was judged at
  // once would have left the play screen by now.
  g.h().Advance(1.5f);
  EXPECT_EQ(g.Layer(), "PlayLayer") << "nothing is judged before the button";
  g.Tap(std::string(kPlay) + "AnswerButton", 0.1f);
  EXPECT_TRUE(g.play().answerChecked());
  EXPECT_TRUE(g.h().AdvanceUntil([&] { return g.Layer() == "ClearLayer"; }, 1.5f));
}

TEST(PlaySwitches, EachSectionsPictureFadesInOverThePreviousOneWhenTheQuestionCloses) {
  CasePlayGame g(Scene("fade_pictures"));
  ASSERT_TRUE(g.loaded());
  // Section index 1 is the second section: its picture is case01_2, and case01_1 lies behind it as
  // the previous one.
  EnterPlay(g, 0, 1, true);
  auto* picture = g.Find(std::string(kPlay) + "StageImage")->GetComponent<eng::Image>();
  auto* before = g.Find(std::string(kPlay) + "BeforeStageImage")->GetComponent<eng::Image>();
  EXPECT_EQ(picture->sprite(), "illust/stage/case01_2");
  EXPECT_EQ(before->sprite(), "illust/stage/case01_1");
  EXPECT_TRUE(before->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(picture->alpha(), 0.f);
  ASSERT_TRUE(g.CloseQuestion());
  g.h().Advance(2.6f);
  EXPECT_FLOAT_EQ(picture->alpha(), 1.f);
  // The first section has no previous picture: it shows at once.
  EnterPlay(g, 0, 0, true);
  // No time has passed since the screen was entered, so the alpha of 1 was set directly and not
  // reached by a fade.
  EXPECT_FLOAT_EQ(picture->alpha(), 1.f);
  EXPECT_FALSE(before->gameObject().activeInHierarchy());
}

TEST(PlaySwitches, ShakingThePictureOnATapLeavesItWhereItWas) {
  CasePlayGame g(Scene("fade_pictures"));
  ASSERT_TRUE(g.loaded());
  EnterPlay(g, 0, 0, true);
  ASSERT_TRUE(g.CloseQuestion());
  eng::GameObject* picture = g.Find(std::string(kPlay) + "StageImage");
  // A copy of the position, so the shake cannot change the value it is compared with. The later
  // comparison is exact, which means that the picture has to be put back on this very point and
  // not just near it.
  eng::Vec2 home = picture->rect().LocalPosition();
  ASSERT_TRUE(g.TapPicture({650, 432}));
  g.h().Advance(0.1f);
  EXPECT_NE(picture->rect().LocalPosition(), home);
  g.h().Advance(0.6f);
  EXPECT_EQ(picture->rect().LocalPosition(), home);
  EXPECT_TRUE(g.h().AdvanceUntil([&] { return g.Layer() == "ClearLayer"; }, 1.5f));
}

TEST(PlaySwitches, ATimerThatRunsOutLeadsToTheMissScreenWithoutATap) {
  CasePlayOptions o;
  // Adds a Timer of 3 seconds to the play screen's prefab before the game loads it.
  o.prefabs.push_back({"prefabs/layers/PlayLayer.json", [](nlohmann::json& p) {
                         p["components"].push_back({{"type", "Timer"}, {"_gameTime", 3}});
                       }});
  CasePlayGame g(o);
  ASSERT_TRUE(g.loaded());
  EnterPlay(g, 0, 0, true);
  // Five seconds are more than the whole 3 of the timer, so a count that ran behind the question
  // would already have ended in a miss.
  g.h().Advance(5);
  EXPECT_EQ(g.Layer(), "PlayLayer") << "the time counts only once the question is closed";
  ASSERT_TRUE(g.CloseQuestion());
  // A dialog stops the count; closing it goes on from there.
  g.Tap("Layers/PlayLayer/btn_question", 0.6f);
  // Again longer than the whole time limit, this time with the question reopened during play. The
  // 3.5 seconds allowed after closing it cover the full 3 and the change of screen.
  g.h().Advance(4);
  EXPECT_EQ(g.Layer(), "PlayLayer");
  g.Tap("Dialogs/QuestionDialog/btn_close", 0.1f);
  EXPECT_TRUE(g.h().AdvanceUntil([&] { return g.Layer() == "MissLayer"; }, 3.5f));
  EXPECT_TRUE(g.play().answerChecked()) << "no tap is judged after the time ran out";
}

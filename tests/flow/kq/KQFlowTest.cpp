// The before-and-after build: the previous picture over each section's own, the
// reveal of the fifth picture, the back button that waits for play, and the
// family's screens around a judgement.
#include <gtest/gtest.h>

#include <string>

#include "KQGame.h"
#include "core/GameManager.h"
#include "modes/kq/KQPlayLayer.h"

namespace {
std::string Play(const std::string& child) { return std::string(KQGame::kPlay) + child; }
// The shipped first case without its fifth section.
void FourSections(nlohmann::json& doc) { doc["data"][0]["section"].erase(4); }
}  // namespace

TEST(KQPlay, ThePreviousPictureCoversALaterSectionUntilTheQuestionClosesThenFadesOverThreeSeconds) {
  KQGame g;
  ASSERT_TRUE(g.loaded());
  // One way into play: the section, the layer it is entered from and the IsNext flag, then the
  // expected picture, cover sprite and cover opacity. A null cover leaves the sprite unchecked.
  struct Row {
    int section;
    const char* from;
    bool next;
    const char* picture;
    const char* cover;
    float alpha;
  };
  // The first section has no previous picture, so its cover must be invisible. The third starts
  // fully covered by the second section's picture.
  const Row rows[] = {{0, "KQStageSelectLayer", false, "illust/stage/kq_study_1", nullptr, 0},
                      {2, "KQNextLayer", true, "illust/stage/kq_study_3", "illust/stage/kq_study_2", 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE("section " + std::to_string(r.section + 1));
    g.Enter(0, r.section, r.from, false, r.next);
    ASSERT_TRUE(g.WaitForDialog("QuestionDialog", 8));
    EXPECT_EQ(g.SpriteAt(Play("StageImage")), r.picture);
    if (r.cover) {
      EXPECT_EQ(g.CoverSprite(), r.cover);
    }
    EXPECT_FLOAT_EQ(g.CoverAlpha(), r.alpha) << "while the question is read";
    ASSERT_TRUE(g.CloseQuestion());
    if (r.alpha > 0) {
      // CloseQuestion has already let 0.7 s pass since its tap. The bounds that follow are wide,
      // so they show a fade under way without fixing its exact curve.
      g.h().Advance(0.8f);  // 1.5 s since the close
      EXPECT_GT(g.CoverAlpha(), 0.05f);
      EXPECT_LT(g.CoverAlpha(), 0.95f);
    }
    // 1.5 + 1.8 = 3.3 s since the close, just past the end of the three-second fade.
    g.h().Advance(1.8f);
    EXPECT_FLOAT_EQ(g.CoverAlpha(), 0) << "3 s after the close";
  }
}

TEST(KQPlay, ACaseWithItsOwnPictureStillShowsEachSectionsPicture) {
  // The case gets a picture from another case, so using it in place of the section's own would
  // show up as kq_street_1.
  KQGame g([](nlohmann::json& doc) { doc["data"][0]["illust"] = "kq_street_1.png"; });
  ASSERT_TRUE(g.loaded());
  g.Enter(0, 1, "KQNextLayer", false, true);
  ASSERT_TRUE(g.WaitForDialog("QuestionDialog", 8));
  EXPECT_EQ(g.SpriteAt(Play("StageImage")), "illust/stage/kq_study_2");
  EXPECT_EQ(g.CoverSprite(), "illust/stage/kq_study_1");
}

TEST(KQPlay, TheFifthSectionFromTheListSkipsTheTitleRevealsItsPictureAndOpensTheResult) {
  KQGame g;
  ASSERT_TRUE(g.loaded());
  // Index 4 is the fifth section. It asks no question, so the test waits for the result screen
  // instead of calling CloseQuestion.
  g.Enter(0, 4, "KQStageSelectLayer");
  g.h().Advance(0.1f);
  EXPECT_EQ(g.SpriteAt(Play("StageImage")), "illust/stage/kq_study_5");
  EXPECT_EQ(g.CoverSprite(), "illust/stage/kq_study_4");
  EXPECT_FALSE(g.Active(Play("Title"))) << "no title";
  EXPECT_FALSE(g.gm().isPlaying) << "no tap is taken";
  // 1.6 s after entering, the reveal must still be running: the cover is partly visible and
  // neither the question nor the result has appeared.
  g.h().Advance(1.5f);
  EXPECT_EQ(g.Layer(), "KQPlayLayer");
  EXPECT_GT(g.CoverAlpha(), 0.05f);
  EXPECT_FALSE(g.DialogShown("QuestionDialog"));
  ASSERT_TRUE(g.WaitForLayer("KQResultLayer", 2.5f));
  g.h().Advance(0.5f);
  EXPECT_EQ(g.SpriteAt("Layers/KQResultLayer/answerImage"), "illust/stage/kq_study_5");
  EXPECT_NE(g.TextAt("Layers/KQResultLayer/explane/Text").find("ぬれた傘"), std::string::npos);
  // After the reveal the list and share buttons are hidden, while a case without a fifth section
  // shows them on the same screen.
  EXPECT_FALSE(g.Active("Layers/KQResultLayer/btn_list"));
  EXPECT_FALSE(g.Active("Layers/KQResultLayer/btn_share"));
  // The result screen finishes the case and opens the next one.
  EXPECT_EQ(g.gm().SelectStageNumber, 1);
  EXPECT_EQ(g.gm().GetLevelSaveData(0).status, LevelSaveData::Clear);
  EXPECT_EQ(g.gm().GetLevelSaveData(1).status, LevelSaveData::Open);
  ASSERT_TRUE(g.Tap("Layers/KQResultLayer/btn_next"));
  ASSERT_TRUE(g.WaitForLayer("KQPlayLayer", 3));
  // The second case's first picture confirms that Next starts the newly opened case.
  EXPECT_EQ(g.SpriteAt(Play("StageImage")), "illust/stage/kq_street_1");
}

TEST(KQPlay, TheHeaderBackButtonWaitsForPlay) {
  KQGame g;
  ASSERT_TRUE(g.loaded());
  g.Enter(0, 1, "KQNextLayer", false, true);
  ASSERT_TRUE(g.WaitForDialog("QuestionDialog", 8));
  // Lets the dialog finish sliding in, so the press falls while the question is fully open.
  g.h().Advance(0.6f);
  // The tap's return value is left out because what counts is the outcome: after 1 s both the play
  // screen and the dialog must still be there.
  g.Tap("Header/btn_back", 1.0f);
  EXPECT_EQ(g.Layer(), "KQPlayLayer") << "pressed while the question is open";
  EXPECT_TRUE(g.DialogShown("QuestionDialog"));
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.Tap("Header/btn_back", 1.0f));
  EXPECT_TRUE(g.WaitForLayer("KQStageSelectLayer", 2));
}

TEST(KQFlow, AClearLeadsAShortCaseToItsResultAndAFiveSectionCaseThroughTheAnswerToTheReveal) {
  // Whether the fifth section is removed, the section to clear, and the screen that Next on the
  // clear screen must open.
  struct Row {
    bool shortCase;
    int section;
    const char* afterClear;
  };
  // Without a fifth section, clearing index 1 goes straight to the result. With one, clearing
  // index 3 first shows the answer, and Next from there starts the reveal of index 4.
  const Row rows[] = {{true, 1, "KQResultLayer"}, {false, 3, "KQNextLayer"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.shortCase ? "four sections" : "five sections");
    // An empty function means no edit, since the fixture tests it before calling. Naming its type
    // also gives both branches of the choice a common type.
    KQGame g(r.shortCase ? FourSections : std::function<void(nlohmann::json&)>{});
    ASSERT_TRUE(g.loaded());
    g.Enter(0, r.section, "KQNextLayer", false, true);
    ASSERT_TRUE(g.CloseQuestion());
    ASSERT_TRUE(g.TapPicture(g.AnswerCentre()));
    ASSERT_TRUE(g.WaitForLayer("KQClearLayer", 2));
    g.h().Advance(0.5f);
    ASSERT_TRUE(g.Tap("Layers/KQClearLayer/btn_next"));
    ASSERT_TRUE(g.WaitForLayer(r.afterClear, 2));
    g.h().Advance(0.5f);
    if (r.shortCase) {
      // The result shows the picture of the section just cleared, index 1, and not that of the
      // case's last section.
      EXPECT_EQ(g.SpriteAt("Layers/KQResultLayer/answerImage"), "illust/stage/kq_study_2");
      EXPECT_NE(g.TextAt("Layers/KQResultLayer/explane/Text").find("ティーカップ"), std::string::npos);
      EXPECT_TRUE(g.Active("Layers/KQResultLayer/btn_list"));
      EXPECT_TRUE(g.Active("Layers/KQResultLayer/btn_share"));
      continue;
    }
    EXPECT_EQ(g.SpriteAt("Layers/KQNextLayer/answerImage"), "illust/answer/kq_study_4");
    // The selection is already on the fifth section while the screen still shows the fourth one's
    // answer picture.
    EXPECT_EQ(g.gm().CurrentSection, 4);
    ASSERT_TRUE(g.Tap("Layers/KQNextLayer/btn_next"));
    ASSERT_TRUE(g.WaitForLayer("KQPlayLayer", 2));
    // No question is closed on the way: the fifth section runs through its reveal by itself, and 4
    // s leave room for it.
    ASSERT_TRUE(g.WaitForLayer("KQResultLayer", 4));
    g.h().Advance(0.5f);
    EXPECT_FALSE(g.Active("Layers/KQResultLayer/btn_list"));
    EXPECT_FALSE(g.Active("Layers/KQResultLayer/btn_share"));
  }
}

TEST(KQFlow, AMissLeadsToTheRetryScreenWhoseButtonsWaitHalfASecondForTheRectangle) {
  KQGame g([](nlohmann::json& doc) { doc["status_android"]["rectangle_on"] = 1; });
  ASSERT_TRUE(g.loaded());
  g.Enter(0, 1, "KQNextLayer", false, true);
  ASSERT_TRUE(g.CloseQuestion());
  // This picture pixel has to stay outside the section's answer area; if the content changes so
  // that it falls inside, the test gets a clear instead of a miss.
  ASSERT_TRUE(g.TapPicture({700, 760}));
  ASSERT_TRUE(g.WaitForLayer("KQMissLayer", 2));
  g.h().Advance(0.5f);
  // Lets no extra time pass after the tap, so that the next press comes early in the retry
  // screen's half second of waiting.
  ASSERT_TRUE(g.Tap("Layers/KQMissLayer/btn_next", 0));
  ASSERT_TRUE(g.WaitForLayer("KQRetryLayer", 2));
  // The press is made at once and must be ignored. The 0.6 s that follow outlast the wait, so the
  // same press then works.
  g.Tap("Layers/KQRetryLayer/btn_retry", 0.6f);
  EXPECT_EQ(g.Layer(), "KQRetryLayer") << "the tap came before the rectangle";
  ASSERT_TRUE(g.Tap("Layers/KQRetryLayer/btn_retry", 0.1f));
  ASSERT_TRUE(g.WaitForLayer("KQPlayLayer", 2));
  ASSERT_TRUE(g.WaitForDialog("QuestionDialog", 3));
  EXPECT_EQ(g.gm().CurrentSection, 1) << "the same section again";
}

TEST(KQList, TheClearedCountShowsTheClearedNumberLargeAndPink) {
  KQGame g;
  ASSERT_TRUE(g.loaded());
  // With 2 passed for case index 0, the list must show 3 of 15. The tags enclose the cleared
  // number and leave the total plain.
  g.gm().AddClearCount(0, 2);
  g.SetLayer("KQStageSelectLayer");
  EXPECT_EQ(g.TextAt("Layers/KQStageSelectLayer/stage_text"), "<size=50><color=#ff1493>3</color></size>/15");
}

/*
 * Checks that buttons open the panel meant for the screen they are tapped on, and that a dialog
 * takes taps before it has come to rest. Each test starts a fresh game and walks from the title to
 * the list, and two of them go on to a closed question. Where buttons could be mixed up, the panel
 * that should stay shut is checked as well as the one that opens.
 */
#include <gtest/gtest.h>

#include "CasePlayGame.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"

TEST(Controls, TheListsHowToAndResetControlsEachOpenTheirOwnPanel) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.OpenList());
  EXPECT_EQ(g.TextAt("Layers/StageSelectLayer/btn_howto/label"), "遊び方");
  ASSERT_TRUE(g.Tap("Layers/StageSelectLayer/btn_howto", 0.7f));
  EXPECT_TRUE(g.DialogShown("TutorialDialog"));
  EXPECT_FALSE(g.DialogShown("HelpDialog"));
  ASSERT_TRUE(g.Tap("Dialogs/TutorialDialog/btn_close", 1.0f));
  EXPECT_FALSE(g.DialogShown("TutorialDialog"));

  EXPECT_EQ(g.TextAt("Layers/StageSelectLayer/btn_help/label"), "リセット");
  ASSERT_TRUE(g.Tap("Layers/StageSelectLayer/btn_help", 0.7f));
  EXPECT_TRUE(g.DialogShown("HelpDialog"));
  EXPECT_FALSE(g.DialogShown("TutorialDialog"));
}

TEST(Controls, TheHeadersQuestionMarkShowsTheQuestionOnThePlayScreenAndTheHowToOnTheList) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.OpenList());
  // The same header button is tapped twice in this test: here on the list it opens the how-to,
  // later on the play screen the question.
  ASSERT_TRUE(g.Tap("Header/btn_Q", 0.7f));
  EXPECT_TRUE(g.DialogShown("TutorialDialog"));
  ASSERT_TRUE(g.Tap("Dialogs/TutorialDialog/btn_close", 1.0f));

  ASSERT_TRUE(g.EnterCase(0));
  ASSERT_TRUE(g.CloseQuestion());
  EXPECT_FALSE(g.DialogShown("QuestionDialog"));
  ASSERT_TRUE(g.Tap("Header/btn_Q", 0.7f));
  EXPECT_TRUE(g.DialogShown("QuestionDialog"));
  EXPECT_FALSE(g.gm().isPlaying) << "as the screen's own question button: play waits for the dialog";
}

TEST(Controls, ATapOnADialogButtonWhileTheDialogSlidesInIsTaken) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.OpenList());
  ASSERT_TRUE(g.EnterCase(0));
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.Tap("Header/btn_Q", 0.15f));  // 0.15 s into the 0.5 s slide
  ASSERT_TRUE(g.DialogShown("QuestionDialog"));
  // A position still below -1 proves the next tap falls within the slide; with the dialog at rest
  // the test would say nothing about early taps.
  float y = g.Find("Dialogs/QuestionDialog")->rect().LocalPosition().y;
  ASSERT_LT(y, -1.f) << "still sliding";
  ASSERT_TRUE(g.Tap("Dialogs/QuestionDialog/btn_close", 1.0f));
  EXPECT_FALSE(g.DialogShown("QuestionDialog"));
  // The close also has to arm play as usual, and the 1.0 s after the tap covers the half second
  // that takes.
  EXPECT_TRUE(g.gm().isPlaying);
}

/*
 * Checks what follows the question dialog: closing it arms play after a short delay, or first
 * shows the section's picture when that switch is on and the section has one. In the picture case
 * play waits for the picture to close. The last test covers the scroll position, which starts at
 * the top on each opening it checks. GameManager::isPlaying is the sign that play is armed, and
 * time passes only through Advance and the harness calls.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CaseDialogsHarness.h"
#include "core/GameManager.h"
#include "core/DialogBase.h"
#include "core/UIManager.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace {

// Sets the switch on the live dialog by its scene-file name, through the base class, so the
// dialog's own header is not needed. It must run before the question is closed, when the choice
// between picture and play is made.
void ShowQuestionPictures(bool on) {
  eng::FieldSet f;
  UIManager::Instance()->GetDialog("QuestionDialog")->DeclareFields(f);
  ASSERT_EQ(f.Apply("_isQuestionImage", on), "");
}

}  // namespace

TEST(QuestionDialogFlow, ClosingTheQuestionArmsPlayHalfASecondLater) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  g.Open("QuestionDialog", 1, 4);
  EXPECT_EQ(g.TextAt("QuestionDialog/explane/Text"), "扉5の問題。");
  ASSERT_TRUE(g.Tap("QuestionDialog/btn_close"));
  // The two steps of 0.3 s lie on either side of the half second: at 0.3 s play is still off, at
  // 0.6 s it is on.
  g.h().Advance(0.3f);
  EXPECT_FALSE(g.gm().isPlaying);
  g.h().Advance(0.3f);
  EXPECT_TRUE(g.gm().isPlaying);
  EXPECT_FALSE(g.Shown("QuestionDialog"));
  EXPECT_FALSE(g.Shown("QuestionImageDialog"));
}

TEST(QuestionDialogFlow, WithQuestionPicturesTheSectionsPictureFollowsAndArmsPlayWhenItCloses) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  ShowQuestionPictures(true);
  g.Open("QuestionDialog", 0, 1);
  ASSERT_TRUE(g.Tap("QuestionDialog/btn_close"));
  g.h().Advance(0.6f);
  ASSERT_TRUE(g.Shown("QuestionImageDialog"));
  auto* picture = g.h().Find("Canvas/Dialogs/QuestionImageDialog/summary")->GetComponent<eng::Image>();
  EXPECT_EQ(picture->sprite(), "illust/question_image/case02_4");
  // A full second more is well past the usual 0.5 s delay, so play being off shows that it waits
  // for the picture and is not merely late.
  g.h().Advance(1.0f);
  EXPECT_FALSE(g.gm().isPlaying) << "play is armed while the picture still covers the case";
  ASSERT_TRUE(g.Tap("QuestionImageDialog/btn_close"));
  g.h().Advance(0.6f);
  EXPECT_TRUE(g.gm().isPlaying);
  EXPECT_FALSE(g.Shown("QuestionImageDialog"));
  // The dimmer has to go with the last dialog, or it would stay over the play screen.
  EXPECT_FALSE(UIManager::Instance()->overFade()->activeSelf());

  // A section without a picture goes straight to play.
  g.Open("QuestionDialog", 0, 2);
  ASSERT_TRUE(g.Tap("QuestionDialog/btn_close"));
  g.h().Advance(0.6f);
  EXPECT_FALSE(g.Shown("QuestionImageDialog"));
  EXPECT_TRUE(g.gm().isPlaying);
}

TEST(QuestionDialogFlow, ALongQuestionScrollsAndOpensAtItsTop) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  g.Open("QuestionDialog", 2, 1);
  // The pointer is kept across the openings below, as closing a dialog hides its objects and does
  // not destroy them.
  auto* scroll = g.h().Find("Canvas/Dialogs/QuestionDialog/explane")->GetComponent<eng::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->MaxScroll(), 0);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);
  // 1 is the top and 0 the bottom. Leaving the text at its end means the later checks for 1 pass
  // only if opening resets the position.
  scroll->SetVerticalNormalizedPosition(0);
  ASSERT_TRUE(g.Tap("QuestionDialog/btn_close"));
  g.h().Advance(0.6f);
  // A short question afterwards fits its view and starts at the top again.
  g.Open("QuestionDialog", 2, 0);
  EXPECT_NEAR(scroll->MaxScroll(), 0, 1e-3);
  g.Open("QuestionDialog", 2, 1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);
}

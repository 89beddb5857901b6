/*
 * Checks the review dialog in its two set-ups: the periodic prompt, whose close can lead to the
 * question, and the hint's prompt, where a review pays for the hint. A set-up must come before the
 * dialog opens and replaces the one left from earlier. Store links are read from the platform's
 * list of opened URLs, where a refused link is listed too, marked as not accepted.
 */
#include <gtest/gtest.h>

#include "CaseDialogsHarness.h"
#include "content/EditorSettingData.h"
#include "content/Status.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/platform/Platform.h"
#include "modes/case/ReviewDialog.h"

namespace {

ReviewDialog* Review() { return dynamic_cast<ReviewDialog*>(UIManager::Instance()->GetDialog("ReviewDialog")); }

// As the play screen does when the prompt is due.
void OpenPeriodicPrompt(DialogsGame& g, bool showQuestion) {
  // This Open overload takes no case or section, so they are selected by hand first; the question
  // that may follow the prompt is taken from them.
  g.gm().SelectStageNumber = 0;
  g.gm().CurrentSection = 0;
  Review()->SetDefaultEvent(EditorSettingData::Get().REVIEW_DEFAULT_TEXT, showQuestion);
  g.Open("ReviewDialog");
}

}  // namespace

TEST(ReviewDialogFlow, ThePeriodicPromptShowsItsTextOnTwoLinesAndClosingItOpensTheQuestion) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  OpenPeriodicPrompt(g, true);
  ASSERT_TRUE(g.Shown("ReviewDialog"));
  std::string text = g.TextAt("ReviewDialog/bg/Text");
  EXPECT_NE(text.find('\n'), std::string::npos) << text;
  // The setting can carry a line break written as a backslash and an n. The text shown must hold a
  // real line feed and none of those two-character pairs.
  EXPECT_EQ(text.find("\\n"), std::string::npos) << text;
  EXPECT_EQ(text, ReviewDialog::WithLineBreaks(EditorSettingData::Get().REVIEW_DEFAULT_TEXT));
  ASSERT_TRUE(g.Tap("ReviewDialog/btn_close"));
  g.h().Advance(0.6f);
  EXPECT_FALSE(g.Shown("ReviewDialog"));
  EXPECT_TRUE(g.Shown("QuestionDialog"));
  EXPECT_EQ(g.TextAt("QuestionDialog/explane/Text"), "一つ目の部屋の問題。");
  EXPECT_FALSE(g.gm().IsReviewDone);
  // Closing without the review button neither marks a review as done nor opens a link.
  EXPECT_TRUE(g.h().app().platform().urls().OpenedUrls().empty());
}

TEST(ReviewDialogFlow, AReviewFromThePeriodicPromptOpensTheStoreIsSavedAndStillLeadsToTheQuestion) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  OpenPeriodicPrompt(g, true);
  ASSERT_TRUE(g.Tap("ReviewDialog/btn_review"));
  g.h().Advance(0.6f);
  const auto& urls = g.h().app().platform().urls().OpenedUrls();
  // Exactly one link: the tap must not open the store twice.
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0].url, "https://store.example/jikenbo/review");
  EXPECT_TRUE(g.gm().IsReviewDone);
  EXPECT_NE(g.SaveFile().find("\"is_review_done\":true"), std::string::npos) << g.SaveFile();
  EXPECT_TRUE(g.Shown("QuestionDialog"));
  EXPECT_FALSE(g.Shown("ReviewDialog"));
  // A review from the periodic prompt does not count as a hint; that happens only in the hint's
  // set-up.
  EXPECT_EQ(g.gm().HintCount, 0);
}

TEST(ReviewDialogFlow, APromptOverTheQuestionClosesAloneAndKeepsTheQuestionOpen) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  // The question is opened first so that the prompt lies over it. With showQuestion false the
  // prompt just closes and must leave the dialog below untouched.
  g.Open("QuestionDialog", 0, 1);
  OpenPeriodicPrompt(g, false);
  ASSERT_TRUE(g.Tap("ReviewDialog/btn_review"));
  g.h().Advance(0.6f);
  EXPECT_FALSE(g.Shown("ReviewDialog"));
  EXPECT_TRUE(g.Shown("QuestionDialog"));
  EXPECT_TRUE(g.Active("QuestionDialog"));
  // The dimmer stays under the question dialog that is still open.
  EXPECT_TRUE(UIManager::Instance()->overFade()->activeSelf());
}

TEST(ReviewDialogFlow, AStoreLinkThatIsNotHttpIsRefusedButTheReviewStillCounts) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  // Replaces the store link before the prompt opens; the platform turns this scheme down because
  // it is not http.
  g.status().ShareLink = "javascript:alert(1)";
  OpenPeriodicPrompt(g, false);
  ASSERT_TRUE(g.Tap("ReviewDialog/btn_review"));
  const auto& urls = g.h().app().platform().urls().OpenedUrls();
  // The refused link is still recorded, so the list has one entry with accepted false.
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_FALSE(urls[0].accepted);
  EXPECT_TRUE(g.h().LogContains("was not opened"));
  EXPECT_TRUE(g.gm().IsReviewDone);
}

TEST(ReviewDialogFlow, TheHintSetUpReplacesTheTextAndTheButtonOfTheDefaultOne) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  g.gm().HintCount = 3;
  // Leaves the default set-up behind on purpose, with the question to follow. If the hint did not
  // replace it, the review below would open the question and the count would stay at 3.
  OpenPeriodicPrompt(g, true);
  UIManager::Instance()->HideDialog("ReviewDialog", false);
  g.Open("HintDialog", 2, 1);
  ASSERT_TRUE(g.Tap("HintDialog/cover/hint"));
  g.h().Advance(0.6f);
  EXPECT_EQ(g.TextAt("ReviewDialog/bg/Text"), ReviewDialog::WithLineBreaks(EditorSettingData::Get().REVIEW_HINT_TEXT));
  ASSERT_TRUE(g.Tap("ReviewDialog/btn_review"));
  g.h().Advance(0.6f);
  EXPECT_EQ(g.gm().HintCount, 4);
  EXPECT_FALSE(g.Shown("QuestionDialog"));
  EXPECT_FALSE(g.Active("HintDialog/cover"));
  EXPECT_EQ(g.Hints(2), "0,1,0,0,0,0,0,0,0,0");
  // Set up again for the periodic prompt, the button goes back to the plain review.
  OpenPeriodicPrompt(g, false);
  ASSERT_TRUE(g.Tap("ReviewDialog/btn_review"));
  // Still 4: had the hint's handler stayed on the button, this second review would have paid for
  // another hint.
  EXPECT_EQ(g.gm().HintCount, 4);
}

/*
 * Plays the hint dialog in a headless game and checks what uncovering a hint costs, what gets
 * recorded and what survives a restart. A test sets GameManager::HintCount and the switches in
 * platform() and status(), opens the dialog for a case and section, then taps the button on the
 * cover. Depending on those values the hint opens at once or goes by way of the review dialog, the
 * questionnaire or a rewarded video. The result is read back from the cover, HintCount, the case's
 * flag string and the event names. Dialogs move on the game's clock, so a close needs an Advance
 * before its effects are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "CaseDialogsHarness.h"
#include "content/EditorSettingData.h"
#include "content/Status.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldSet.h"
#include "ads/MaxAdManager.h"
#include "modes/case/HintDialog.h"
#include "modes/case/ReviewDialog.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include <filesystem>

namespace {

const char* kCover = "HintDialog/cover";
const char* kCoverText = "HintDialog/cover/Text";
const char* kCoverButton = "HintDialog/cover/hint";

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

HintDialog* Hint() { return dynamic_cast<HintDialog*>(UIManager::Instance()->GetDialog("HintDialog")); }

// Reaches the field through the component's own declarations, by the name used in scene files, so
// no public setter is needed. Apply answers with an empty string on success. The ASSERT leaves
// just this helper on failure; the calling test runs on.
void SetField(eng::Component& c, const std::string& name, const nlohmann::json& value) {
  eng::FieldSet f;
  c.DeclareFields(f);
  ASSERT_EQ(f.Apply(name, value), "");
}

// Answers every question and closes the dialog with its own button, which also
// takes its rectangle away.
void AnswerTheQuestionnaire(DialogsGame& g) {
  // The last answer brings btn_close instead of btn_next, which ends the loop: three questions
  // take three taps on yes and two on next. The limit of 10 keeps a questionnaire that never
  // offers its close button from hanging the test.
  for (int n = 0; n < 10 && !g.Active("QandADialog/btn_close"); ++n) {
    ASSERT_TRUE(g.Tap("QandADialog/btn_yes"));
    if (g.Active("QandADialog/btn_next")) { ASSERT_TRUE(g.Tap("QandADialog/btn_next")); }
  }
  ASSERT_TRUE(g.Tap("QandADialog/btn_close"));
  g.h().Advance(0.6f);
}

}  // namespace

// Five unlocks of a fresh game with hint review and the questionnaire switched on.
TEST(HintDialogFlow, TheFirstThreeHintsAreFreeTheFourthAsksForAReviewAndLaterOnesForTheQuestionnaire) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  // Answers are counted across openings and the trap comes when the count reaches this number. The
  // two questionnaires below give 2 x 3 = 6 answers, so 100 keeps the trap from holding up the
  // next button.
  g.platform().QaTrapCount = 100;
  struct Step {
    int stage, section;
    const char* cover;
    const char* hint;
    const char* event;
  };
  // The price follows from how many hints were opened before, not from the case, so the steps jump
  // between cases. In the event name the last number is section + 1, while the number before it is
  // not stage + 1 for every case: stage 1 gives 7.
  const Step steps[] = {
      {0, 0, "ヒントを見ますか?", "一つ目のヒント", "BounusHint1_1"},
      {0, 2, "ヒントを見ますか?", "三つ目のヒント", "BounusHint1_3"},
      {2, 0, "ヒントを見ますか?", "鍵のヒント1", "BounusHint3_1"},
      {2, 1, "レビューをして\nヒントを見ますか?", "鍵のヒント2", "BounusHint3_2"},
      {1, 0, "アンケートに答えて\nヒントを見ますか?", "扉1のヒント", "BounusHint7_1"},
      {1, 1, "アンケートに答えて\nヒントを見ますか?", "扉2のヒント", "BounusHint7_2"},
  };
  for (int i = 0; i < int(std::size(steps)); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE("unlock " + std::to_string(i + 1));
    g.Open("HintDialog", s.stage, s.section);
    EXPECT_TRUE(g.Active(kCover));
    EXPECT_EQ(g.TextAt(kCoverText), s.cover);
    EXPECT_EQ(g.gm().HintCount, i);
    ASSERT_TRUE(g.Tap(kCoverButton));
    if (i == 3) {
      // The review dialog, set up for the hint; its review button pays for it.
      ASSERT_TRUE(g.Shown("ReviewDialog"));
      // Asking for the review pays for nothing yet: the cover stays until the review button is
      // tapped.
      EXPECT_TRUE(g.Active(kCover));
      EXPECT_EQ(g.TextAt("ReviewDialog/bg/Text"), ReviewDialog::WithLineBreaks(EditorSettingData::Get().REVIEW_HINT_TEXT));
      g.h().Advance(0.6f);
      ASSERT_TRUE(g.Tap("ReviewDialog/btn_review"));
      EXPECT_TRUE(g.gm().IsReviewDone);
      const auto& urls = g.h().app().platform().urls().OpenedUrls();
      ASSERT_FALSE(urls.empty());
      EXPECT_EQ(urls.back().url, "https://store.example/jikenbo/review");
      EXPECT_TRUE(urls.back().accepted);
      g.h().Advance(0.6f);
      EXPECT_FALSE(g.Shown("ReviewDialog"));
      EXPECT_TRUE(g.Shown("HintDialog"));
    } else if (i >= 4) {
      // The questionnaire opens; the hint opens 0.5 s later whatever is answered.
      EXPECT_TRUE(g.Shown("QandADialog"));
      // Read on both sides of the delay. For i = 4 the count is still 4 right after the tap and 5
      // after 0.6 s, before a single question has been answered.
      EXPECT_EQ(g.gm().HintCount, i);
      g.h().Advance(0.6f);
      EXPECT_EQ(g.gm().HintCount, i + 1);
      AnswerTheQuestionnaire(g);
    }
    EXPECT_EQ(g.gm().HintCount, i + 1);
    EXPECT_FALSE(g.Active(kCover));
    EXPECT_EQ(g.TextAt("HintDialog/explane/Text"), s.hint);
    EXPECT_TRUE(Has(g.Events(), s.event));
    ASSERT_TRUE(g.Tap("HintDialog/btn_close"));
    g.h().Advance(0.6f);
    EXPECT_FALSE(g.Shown("HintDialog"));
    EXPECT_TRUE(g.gm().isPlaying);
  }
  // One flag per section, at the section's index: case 0 had sections 0 and 2 opened, so the first
  // and third flags are set.
  EXPECT_EQ(g.Hints(0), "1,0,1,0,0,0,0,0,0,0");
  EXPECT_EQ(g.Hints(2), "1,1,0,0,0,0,0,0,0,0");
  EXPECT_EQ(g.Hints(1), "1,1,0,0,0,0,0,0,0,0");
}

TEST(HintDialogFlow, TheCoverTextFollowsTheSwitchesTable) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  struct Row {
    int hintCount, isReview, hintReview, questionNum;
    const char* cover;
  };
  // IsReview 1 makes the hint free at whatever count, as the rows with 3 and 9 show. Without it,
  // counts 0 and 2 are free, and 3 asks for a review if HintReview is on, else for a video even
  // with QuestionNum 3. At 4 the questionnaire is asked for, or a video when QuestionNum is 0.
  const Row rows[] = {
      {0, 0, 1, 3, "ヒントを見ますか?"},
      {2, 0, 0, 0, "ヒントを見ますか?"},
      {3, 0, 1, 3, "レビューをして\nヒントを見ますか?"},
      {3, 0, 0, 3, "動画を視聴して\nヒントを見ますか?"},
      {4, 0, 1, 0, "動画を視聴して\nヒントを見ますか?"},
      {4, 0, 0, 3, "アンケートに答えて\nヒントを見ますか?"},
      {3, 1, 1, 3, "ヒントを見ますか?"},
      {9, 1, 0, 3, "ヒントを見ますか?"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("HintCount " + std::to_string(r.hintCount) + " IsReview " + std::to_string(r.isReview) +
                 " HintReview " + std::to_string(r.hintReview) + " QuestionNum " + std::to_string(r.questionNum));
    g.gm().HintCount = r.hintCount;
    g.platform().IsReview = r.isReview;
    g.status().HintReview = r.hintReview;
    g.platform().QuestionNum = r.questionNum;
    g.Open("HintDialog", 0, 1);
    EXPECT_EQ(g.TextAt(kCoverText), r.cover);
    // The cover button is never tapped, so section 1 stays locked and the next row can open the
    // same hint under its own switches.
    UIManager::Instance()->HideDialog("HintDialog", false);
  }
}

TEST(HintDialogFlow, WithThePlatformReviewSwitchEveryHintIsFreeAndNotCounted) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  g.platform().IsReview = 1;
  // At 3 the next hint would normally ask for a review, so a free hint here can only come from the
  // platform switch.
  g.gm().HintCount = 3;
  for (int section = 0; section < 3; ++section) {
    g.Open("HintDialog", 0, section);
    ASSERT_TRUE(g.Tap(kCoverButton));
    EXPECT_FALSE(g.Active(kCover));
    EXPECT_FALSE(g.Shown("ReviewDialog"));
    UIManager::Instance()->HideDialog("HintDialog", false);
  }
  EXPECT_EQ(g.gm().HintCount, 3);
  // The flags are still set although the count stands still, so these hints remain open later.
  EXPECT_EQ(g.Hints(0), "1,1,1,0,0,0,0,0,0,0");
}

TEST(HintDialogFlow, AnOpenedHintShowsAtOnceOnTheNextVisitAndCountsNothing) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  g.Open("HintDialog", 0, 1);
  ASSERT_TRUE(g.Tap(kCoverButton));
  ASSERT_TRUE(g.Tap("HintDialog/btn_close"));
  g.h().Advance(0.6f);
  // Taken after the first unlock has written its events; an equal size later means the second
  // visit added none.
  size_t events = g.Events().size();
  g.Open("HintDialog", 0, 1);
  EXPECT_FALSE(g.Active(kCover));
  EXPECT_EQ(g.TextAt("HintDialog/explane/Text"), "二つ目のヒント");
  EXPECT_EQ(g.gm().HintCount, 1);
  EXPECT_EQ(g.Events().size(), events);
  // Another section of the same case is still covered.
  UIManager::Instance()->HideDialog("HintDialog", false);
  g.Open("HintDialog", 0, 2);
  EXPECT_TRUE(g.Active(kCover));
}

TEST(HintDialogFlow, TheEleventhSectionHasNoFlagYetOpensAndIsRemembered) {
  std::string dataDir = DialogsGame::FreshDataDir();
  {
    // The inner block ends the first game before a second one starts on the same folder.
    DialogsGameOptions first;
    first.dataDir = dataDir;
    DialogsGame g(first);
    ASSERT_TRUE(g.loaded());
    EXPECT_EQ(g.Hints(1), "0,0,0,0,0,0,0,0,0,0");
    g.Open("HintDialog", 1, 10);
    EXPECT_TRUE(g.Active(kCover));
    // The text is filled in on opening, behind the cover, so it can be read before the hint is
    // unlocked.
    EXPECT_EQ(g.TextAt("HintDialog/explane/Text"), "扉11のヒント");
    ASSERT_TRUE(g.Tap(kCoverButton));
    EXPECT_FALSE(g.Active(kCover));
    // A fresh record holds ten flags, for sections 0 to 9. Unlocking section 10 lengthens the list
    // to eleven and sets the last one.
    EXPECT_EQ(g.Hints(1), "0,0,0,0,0,0,0,0,0,0,1");
    EXPECT_TRUE(Has(g.Events(), "BounusHint7_11"));
    // The new flag is in the save file right after the unlock, before the app is paused.
    EXPECT_NE(g.SaveFile().find("\"hint\":\"0,0,0,0,0,0,0,0,0,0,1\""), std::string::npos) << g.SaveFile();
    UIManager::Instance()->HideDialog("HintDialog", false);
    // A section past the end of the case is logged and leaves an empty hint.
    g.Open("HintDialog", 0, 7);
    EXPECT_TRUE(g.h().LogContains("has no section 7"));
    EXPECT_EQ(g.TextAt("HintDialog/explane/Text"), "");
    g.h().app().Pause(true);
    g.h().Advance(0.1f);
  }
  DialogsGameOptions again;
  again.dataDir = dataDir;
  DialogsGame g(again);
  ASSERT_TRUE(g.loaded());
  // The count of opened hints is restored from the folder as well, not just the flags.
  EXPECT_EQ(g.gm().HintCount, 1);
  g.Open("HintDialog", 1, 10);
  EXPECT_FALSE(g.Active(kCover));
  // Index 11 lies one past the eleven stored flags and must read as locked.
  g.Open("HintDialog", 1, 11);
  EXPECT_TRUE(g.Active(kCover));
  // The folder was handed to both games by this test, so the test removes it itself.
  std::filesystem::remove_all(dataDir);
}

TEST(HintDialogFlow, WithoutTheReviewDialogTheFourthHintOpensTheStoreAndOpensAtOnce) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  // With this field off the hint skips the prompt: the tap opens the store link and uncovers the
  // hint in the same step, with no Advance in between.
  SetField(*Hint(), "_isReviewDialog", false);
  g.gm().HintCount = 3;
  g.Open("HintDialog", 0, 0);
  ASSERT_TRUE(g.Tap(kCoverButton));
  EXPECT_FALSE(g.Shown("ReviewDialog"));
  EXPECT_FALSE(g.Active(kCover));
  EXPECT_EQ(g.gm().HintCount, 4);
  // Guards the back() below, which must not be called on an empty list.
  ASSERT_FALSE(g.h().app().platform().urls().OpenedUrls().empty());
  EXPECT_EQ(g.h().app().platform().urls().OpenedUrls().back().url, "https://store.example/jikenbo/review");
}

TEST(HintDialogFlow, ClosingTheHintsReviewPromptLeavesTheHintCoveredAndOpensNoQuestion) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  // The play screen's periodic prompt set the dialog up to reopen the question before.
  auto* review = dynamic_cast<ReviewDialog*>(UIManager::Instance()->GetDialog("ReviewDialog"));
  ASSERT_NE(review, nullptr);
  // The second argument makes closing the prompt lead to the question. The hint's own set-up has
  // to replace it, or QuestionDialog would show up after the close.
  review->SetDefaultEvent("x", true);
  g.gm().HintCount = 3;
  g.Open("HintDialog", 0, 0);
  ASSERT_TRUE(g.Tap(kCoverButton));
  g.h().Advance(0.6f);
  ASSERT_TRUE(g.Tap("ReviewDialog/btn_close"));
  g.h().Advance(0.6f);
  EXPECT_FALSE(g.Shown("ReviewDialog"));
  EXPECT_FALSE(g.Shown("QuestionDialog"));
  EXPECT_TRUE(g.Shown("HintDialog"));
  EXPECT_TRUE(g.Active(kCover));
  // Closing is not paying: the count, the review mark and the flags stay as they were, so the same
  // hint can be asked for again.
  EXPECT_EQ(g.gm().HintCount, 3);
  EXPECT_FALSE(g.gm().IsReviewDone);
  EXPECT_EQ(g.Hints(0), "0,0,0,0,0,0,0,0,0,0");
}

// A scene whose hints are pictures: the cover hides the picture, and once the hint
// shows the close button gives way to the picture itself as the way out.
TEST(HintDialogFlow, APictureHintShowsBehindItsCoverAndThePictureClosesTheDialog) {
  DialogsGameOptions o;
  o.content = "picture_hints.json";
  o.replacedIncludes = {{"prefabs/dialogs/HintDialog.json", "HintDialogPicture.json"}};
  DialogsGame g(o);
  ASSERT_TRUE(g.loaded());
  g.Open("HintDialog", 0, 0);
  EXPECT_TRUE(g.Active(kCover));
  EXPECT_FALSE(g.Active("HintDialog/hintimage"));
  EXPECT_TRUE(g.Active("HintDialog/btn_close"));
  // The sprite is assigned while the object is still inactive, so the picture can be checked
  // before the cover goes.
  auto* picture = g.h().Find("Canvas/Dialogs/HintDialog/hintimage")->GetComponent<eng::Image>();
  EXPECT_EQ(picture->sprite(), "illust/hint/case01_hint1");
  ASSERT_TRUE(g.Tap(kCoverButton));
  EXPECT_FALSE(g.Active(kCover));
  EXPECT_TRUE(g.Active("HintDialog/hintimage"));
  EXPECT_TRUE(g.Active("HintDialog/imagebg"));
  EXPECT_FALSE(g.Active("HintDialog/backfade"));
  EXPECT_FALSE(g.Active("HintDialog/btn_close"));
  ASSERT_TRUE(g.Tap("HintDialog/hintimage"));
  g.h().Advance(0.6f);
  EXPECT_FALSE(g.Shown("HintDialog"));
  EXPECT_FALSE(g.Active("HintDialog/imagebg"));
  EXPECT_TRUE(g.gm().isPlaying);
  // The next visit shows the picture straight away.
  g.Open("HintDialog", 0, 0);
  EXPECT_FALSE(g.Active(kCover));
  EXPECT_TRUE(g.Active("HintDialog/hintimage"));
}

TEST(HintDialogFlow, AVideoPaidHintOpensOnlyWhenTheVideoWasWatchedToTheEnd) {
  DialogsGame g;
  ASSERT_TRUE(g.loaded());
  // The video has to be loaded before the tap. Exists() is asked first so that Instance() is not
  // used before there is a manager.
  ASSERT_TRUE(g.h().AdvanceUntil([] { return MaxAdManager::Exists() && MaxAdManager::Instance()->IsRewardedMovieReady(); }, 20));
  // At a count of 3 with HintReview off the price is a video, as in the table test above.
  g.status().HintReview = 0;
  g.gm().HintCount = 3;
  g.Open("HintDialog", 2, 1);
  EXPECT_EQ(g.TextAt(kCoverText), "動画を視聴して\nヒントを見ますか?");

  // Closed after two of its seconds: nothing is granted.
  ASSERT_TRUE(g.Tap(kCoverButton));
  g.h().Advance(0.6f);
  ASSERT_TRUE(g.h().app().scene().Find("AdRewarded")) << "no video 0.5 s after the tap";
  g.h().Advance(2);
  ASSERT_TRUE(g.CloseFullscreenAd());
  // Gives a reward that arrives late the time to show up before the checks that nothing was
  // granted.
  g.h().Advance(0.5f);
  EXPECT_TRUE(g.Active(kCover));
  EXPECT_EQ(g.gm().HintCount, 3);
  EXPECT_EQ(g.Hints(2), "0,0,0,0,0,0,0,0,0,0");
  EXPECT_FALSE(Has(g.Events(), "BounusHint3_2"));

  // Watched to the end: the hint opens and is counted.
  ASSERT_TRUE(g.h().AdvanceUntil([] { return MaxAdManager::Instance()->IsRewardedMovieReady(); }, 20));
  ASSERT_TRUE(g.Tap(kCoverButton));
  // Covers the 0.5 s before the video starts and the whole video. The hint is checked before the
  // ad is closed, so the grant comes from reaching the end, not from the close.
  g.h().Advance(7);
  EXPECT_FALSE(g.Active(kCover));
  EXPECT_EQ(g.gm().HintCount, 4);
  EXPECT_EQ(g.Hints(2), "0,1,0,0,0,0,0,0,0,0");
  EXPECT_TRUE(Has(g.Events(), "BounusHint3_2"));
  ASSERT_TRUE(g.CloseFullscreenAd());
}

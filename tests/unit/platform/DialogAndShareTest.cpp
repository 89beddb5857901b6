/*
 * Exercises the dialog, the share sheet and the display requests without a native screen.
 * Presenter callbacks receive what would be shown, and the test plays the user by calling Press.
 * The dialog queues what cannot show yet, the share sheet records its attempts, and the display
 * requests keep the last accepted values.
 */
#include <gtest/gtest.h>

#include "engine/platform/DisplayRequests.h"
#include "engine/platform/NativeDialog.h"
#include "engine/platform/ShareSheet.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(NativeDialog, ShowsTheTextsAndAnswersThroughTheCallback) {
  eng::NativeDialog dialog;
  std::vector<std::string> presented;
  // The presenter runs on closing as well as on showing, so it has to ask IsShowing which of the
  // two happened.
  dialog.SetPresenter([&](const eng::NativeDialog& d) {
    presented.push_back(d.IsShowing() ? d.Texts().title : "(closed)");
  });
  std::vector<bool> answers;
  dialog.Show("通信エラー", "再接続しますか?", "はい", "いいえ", [&](bool yes) { answers.push_back(yes); });
  ASSERT_TRUE(dialog.IsShowing());
  EXPECT_EQ(dialog.Texts().message, "再接続しますか?");
  EXPECT_EQ(dialog.Texts().yesLabel, "はい");
  EXPECT_EQ(dialog.Texts().noLabel, "いいえ");

  EXPECT_TRUE(dialog.Press(false));
  EXPECT_FALSE(dialog.IsShowing());
  EXPECT_EQ(dialog.Texts().title, "");
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(presented, (std::vector<std::string>{"通信エラー", "(closed)"}));
}

TEST(NativeDialog, ADialogAskedWhileOneShowsWaitsItsTurn) {
  eng::NativeDialog dialog;
  std::vector<std::string> answered;
  // This callback asks for another dialog while its own is being answered. "second" is already
  // waiting by then, so "third" goes behind it.
  dialog.Show("first", "", "y", "n", [&](bool) {
    answered.push_back("first");
    dialog.Show("third", "", "y", "n", [&](bool yes) { answered.push_back(yes ? "third:yes" : "third:no"); });
  });
  dialog.Show("second", "", "y", "n", [&](bool) { answered.push_back("second"); });
  EXPECT_EQ(dialog.Texts().title, "first");
  EXPECT_EQ(dialog.WaitingCount(), 1u);

  dialog.Press(true);
  EXPECT_EQ(dialog.Texts().title, "second");
  dialog.Press(true);
  EXPECT_EQ(dialog.Texts().title, "third");
  dialog.Press(true);
  EXPECT_EQ(answered, (std::vector<std::string>{"first", "second", "third:yes"}));

  LogCapture log;
  EXPECT_FALSE(dialog.Press(true));
  EXPECT_TRUE(log.Has("no dialog is showing"));
}

TEST(ShareSheet, HandsTheRequestToThePresenterAndCanFailLikeThePlatform) {
  eng::ShareSheet sheet;
  std::vector<std::string> shown;
  sheet.SetPresenter([&](const eng::ShareRequest& r) { shown.push_back(r.text + "|" + r.link); });
  EXPECT_EQ(sheet.LastShared().text, "");

  // The one failure is used up by the next Share. That attempt skips the presenter but is still
  // recorded with opened false, hence three requests and two shown.
  sheet.FailNext(1);
  EXPECT_FALSE(sheet.Share("事件簿 #1", "https://example.com"));
  EXPECT_TRUE(sheet.Share("事件簿 #1", "https://example.com"));
  EXPECT_TRUE(sheet.Share("text only"));
  EXPECT_EQ(shown, (std::vector<std::string>{"事件簿 #1|https://example.com", "text only|"}));
  EXPECT_EQ(sheet.LastShared().text, "text only");
  ASSERT_EQ(sheet.Requests().size(), 3u);
  EXPECT_FALSE(sheet.Requests()[0].opened);
}

TEST(DisplayRequests, KeepsAPlausibleFrameRateAndIgnoresTheRest) {
  eng::DisplayRequests display;
  display.RequestPortrait();
  display.SetTargetFrameRate(60);
  // Values out of range are ignored, not clamped, so 60 stays.
  display.SetTargetFrameRate(0);
  display.SetTargetFrameRate(1000);
  EXPECT_TRUE(display.IsPortraitRequested());
  EXPECT_EQ(display.TargetFrameRate(), 60);
}

}  // namespace

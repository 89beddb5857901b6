// The share routine with its fallbacks and the two come-back reminders, through
// the engine's share sheet and local notifications.
#include <gtest/gtest.h>

#include "TrapsGame.h"
#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "tracking/LocalPushManager.h"
#include "tracking/ShareManager.h"
#include "tests/support/TempDir.h"

namespace {

TrapsGameOptions Services() { return TrapsGameOptions{.scene = "services.json"}; }

}  // namespace

// The sheet opens one second after the call; each platform error is tried once
// more with the link, and a second error falls back to the text alone.
TEST(ShareFlow, TheSheetOpensAfterOneSecondAndFallsBackToTheTextAlone) {
  struct Case {
    int failures;
    size_t requests;
    bool lastHasLink;
  };
  for (Case c : {Case{0, 1, true}, Case{1, 2, true}, Case{2, 3, false}}) {
    TrapsGame g(Services());
    RemoteDataManager::GetStatus().ShareLink = "https://jikenbo.example/store";
    eng::ShareSheet& sheet = g.h().app().platform().share();
    sheet.FailNext(c.failures);
    ShareManager::Instance()->Share(std::string("事件簿に挑戦中"));
    g.h().Advance(0.9f);
    EXPECT_TRUE(sheet.Requests().empty()) << c.failures;
    g.h().Advance(0.2f);
    ASSERT_EQ(sheet.Requests().size(), c.requests) << c.failures;
    EXPECT_TRUE(sheet.Requests().back().opened) << c.failures;
    EXPECT_EQ(sheet.LastShared().text, "事件簿に挑戦中");
    EXPECT_EQ(sheet.LastShared().link, c.lastHasLink ? "https://jikenbo.example/store" : "") << c.failures;
  }
}

TEST(ShareFlow, NoMessageAndNoLinkSharesTheDefaultText) {
  TrapsGame g(Services());
  RemoteDataManager::GetStatus().ShareLink = "";
  ShareManager::Instance()->Share();
  g.h().Advance(1.1f);
  const eng::ShareRequest& shared = g.h().app().platform().share().LastShared();
  EXPECT_EQ(shared.text, "あなたのレビューで事件は早期解決する\t #ミミズク探偵団 https://jikenbo.example/app");
  EXPECT_EQ(shared.link, "");
  // The sheet is drawn over everything until the player closes it.
  ASSERT_TRUE(g.Active("Canvas/System/ShareSheet"));
  TempDir shots("jikenbo-share_sheet-");
  EXPECT_TRUE(g.h().Screenshot(shots / "share_sheet.png"));
  g.Tap("Canvas/System/ShareSheet/Sheet/btn_close");
  g.h().Step();
  EXPECT_EQ(g.h().Find("Canvas/System/ShareSheet"), nullptr);
}

// The title screen shares SHARE_TEXT as stored: its placeholders stay literal.
TEST(ShareFlow, AnUnformattedShareTextKeepsItsPlaceholders) {
  TrapsGame g(Services());
  const std::string& stored = EditorSettingData::Get().SHARE_TEXT;
  ASSERT_NE(stored.find("{0}"), std::string::npos);
  ShareManager::Instance()->Share(stored);
  g.h().Advance(1.1f);
  EXPECT_EQ(g.h().app().platform().share().LastShared().text, stored);
}

TEST(ReminderFlow, APauseSchedulesTheTwoRemindersAndTheResumeWithdrawsThem) {
  TrapsGame g(Services());
  eng::LocalNotifications& notifications = g.h().app().platform().notifications();
  g.h().app().Pause(true);
  auto pending = notifications.Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].delaySeconds, 259200);
  EXPECT_EQ(pending[1].delaySeconds, 604800);
  for (const auto& p : pending) EXPECT_EQ(p.title, "Come Back!!");
  EXPECT_EQ(pending[0].body, EditorSettingData::Get().PUSH_TEXT_48H);
  EXPECT_EQ(pending[1].body, EditorSettingData::Get().PUSH_TEXT_168H);
  // Kept in the data folder, where a person can read them.
  EXPECT_NE(TrapsGame::ReadText(notifications.FilePath()).find("Come Back!!"), std::string::npos);

  g.h().app().Pause(false);
  EXPECT_TRUE(notifications.Pending().empty());
}

// Pause, resume an hour later, pause again: only the last pause's pair is pending,
// due 72 and 168 hours after that pause.
TEST(ReminderFlow, OnlyThePairOfTheLastPauseIsPending) {
  TrapsGame g(Services());
  eng::LocalNotifications& notifications = g.h().app().platform().notifications();
  g.h().app().Pause(true);
  std::string firstDue = notifications.Pending()[0].fireTime;
  g.h().app().Pause(false);
  g.h().Advance(3600.0f);
  g.h().app().Pause(true);
  auto pending = notifications.Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_GT(pending[0].fireTime, firstDue);
  EXPECT_EQ(pending[0].delaySeconds, LocalPushManager::DELAY_TIME3);
  EXPECT_EQ(pending[1].delaySeconds, LocalPushManager::DELAY_TIME7);
}

/*
 * Runs the launch against a scripted host that answers late, fails, or answers at once, and checks
 * what the player gets. The game looks for the document once a second: finding it sets LoadDone,
 * while eleven looks without it open the offline dialog, whose close button sends a new request.
 * Replies are therefore scripted before Start() or before that button is tapped. The remaining
 * tests use the loaded document to check section numbers, the debug unlock and the start button.
 */
#include <gtest/gtest.h>

#include "CoreFlowSupport.h"

TEST(Startup, ADocumentArrivingAfterTwoAndAHalfSecondsIsFoundByTheThirdSecondPoll) {
  CoreGame game("late_document");
  game.host->Respond(kContentUrl, 200, ReadFixture("core/three_cases.json"), 2.5f);
  ASSERT_TRUE(game.Start());
  // The document is there at 2.5 s but is noticed only at the next look, so nothing has changed at
  // 2.9 s and loading is done by 3.1 s.
  game.harness->Advance(2.9f);
  EXPECT_FALSE(game.gm().LoadDone);
  game.harness->Advance(0.2f);
  EXPECT_TRUE(game.gm().LoadDone);
  // Longer than eleven looks take, so a count that went on after loading would have opened the
  // offline dialog by now.
  game.harness->Advance(15);
  EXPECT_FALSE(game.dialog("OffLineDialog"));
  EXPECT_EQ(game.layer(), "TopLayer");
}

TEST(Startup, WithoutADocumentOneOfflineDialogOpensAfterElevenPollsAndClosingItStartsAgain) {
  CoreGame game("no_document");
  game.host->FailWith(kContentUrl, "could not resolve host");
  ASSERT_TRUE(game.Start());
  // Eleven looks one second apart span ten seconds, so the dialog is due between 9.8 s and 10.3 s.
  game.harness->Advance(9.8f);
  EXPECT_FALSE(game.dialog("OffLineDialog"));
  game.harness->Advance(0.5f);
  EXPECT_TRUE(game.dialog("OffLineDialog"));
  size_t requests = game.host->Requested().size();
  game.harness->Advance(30);  // nothing more happens while the dialog is open
  EXPECT_EQ(game.host->Requested().size(), requests);
  EXPECT_EQ(game.gm().getRemoteCount, 0);

  // This has to come before the tap, since closing the dialog sends the request at once. The reply
  // takes 0.5 s and the look after one second finds it.
  game.host->Respond(kContentUrl, 200, ReadFixture("core/three_cases.json"), 0.5f);
  ASSERT_TRUE(game.harness->Tap("Canvas/Dialogs/OffLineDialog/btn_close"));
  EXPECT_EQ(game.host->Requested().size(), requests + 1);
  game.harness->Advance(1.2f);
  EXPECT_TRUE(game.gm().LoadDone);
  EXPECT_TRUE(game.harness->AdvanceUntil([&] { return game.layer() == "TopLayer"; }, 5));
}

TEST(Startup, AFailedRetryCountsElevenPollsAgain) {
  CoreGame game("retry_fails");
  game.host->FailWith(kContentUrl, "connection refused");
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.harness->AdvanceUntil([&] { return game.dialog("OffLineDialog"); }, 12));
  game.harness->Advance(1);
  // Taken before the tap, so the measured time includes the tap and the dialog's slide; the 0.7 s
  // tolerance leaves room for both.
  float closedAt = game.now();
  ASSERT_TRUE(game.harness->Tap("Canvas/Dialogs/OffLineDialog/btn_close"));
  ASSERT_TRUE(game.harness->AdvanceUntil([&] { return game.dialog("OffLineDialog"); }, 15));
  // one second to the first check, then ten more
  EXPECT_NEAR(game.now() - closedAt, 11.0f, 0.7f);
}

TEST(Startup, SectionsAreNumberedAcrossCasesInDocumentOrder) {
  CoreGame game("numbering");
  game.host->Respond(kContentUrl, 200, ReadFixture("core/three_cases.json"));
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.harness->AdvanceUntil([&] { return game.gm().LoadDone; }, 3));
  std::vector<int> turns;
  for (auto& stage : RemoteDataManager::GetData())
    for (auto& section : stage.Section) turns.push_back(section.TurnID);
  // The numbers run on from case to case; a count restarting in each case would repeat 1.
  EXPECT_EQ(turns, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(game.harness->LogContains("### Set Turn ID = 6"));
}

TEST(Startup, TheThirtyFirstDebugCallOpensEveryCaseEvenClearedOnes) {
  CoreGame game("debug_mode");
  game.host->Respond(kContentUrl, 200, ReadFixture("core/three_cases.json"));
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.harness->AdvanceUntil([&] { return game.gm().LoadDone; }, 3));
  auto& gm = game.gm();
  // One case cleared and another still locked give the debug call two different states to
  // overwrite.
  gm.GetLevelSaveData(0).status = LevelSaveData::Clear;
  for (int i = 0; i < 30; ++i) gm.SetDebugMode();
  EXPECT_EQ(gm.GetLevelSaveData(0).status, LevelSaveData::Clear);
  EXPECT_EQ(gm.GetLevelSaveData(2).status, LevelSaveData::Lock);
  gm.SetDebugMode();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gm.GetLevelSaveData(i).status, LevelSaveData::Open) << i;
  // The counter starts over, so a further unlock takes another full round of calls.
  EXPECT_EQ(gm.debugCount, 0);
}

TEST(Startup, StartBeforeTheDocumentDoesNothingAndAfterItPlaysAtTheContinuePoint) {
  CoreGame game("start_button");
  // The four-second delay leaves time to press start while there is no document yet.
  game.host->Respond(kContentUrl, 200, ReadFixture("core/three_cases.json"), 4);
  ASSERT_TRUE(game.Start());
  // The title is not shown yet, so its start button is the only way in: press it directly.
  auto& layers = *LayerManager::Instance();
  layers.SetLayer("TopLayer");
  game.harness->Advance(0.2f);
  ASSERT_TRUE(game.harness->Tap("Canvas/Layers/TopLayer/btn_start"));
  game.harness->Advance(0.5f);
  EXPECT_EQ(game.layer(), "TopLayer");
  ASSERT_TRUE(game.harness->AdvanceUntil([&] { return game.gm().LoadDone; }, 5));
  game.gm().LastCompletedLevel = 1;
  game.gm().LastCompletedSection = 2;
  game.harness->Advance(16);  // the first-launch opening runs over the title
  ASSERT_TRUE(game.harness->Tap("Canvas/Layers/TopLayer/btn_start"));
  game.harness->Advance(0.3f);
  EXPECT_EQ(game.layer(), "PlayLayer");
  EXPECT_EQ(game.gm().SelectStageNumber, 1);
  EXPECT_EQ(game.gm().CurrentSection, 2);
  EXPECT_EQ(game.gm().SelectStageName, "1");
}

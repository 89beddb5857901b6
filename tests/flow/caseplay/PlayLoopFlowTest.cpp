// The play screen inside the whole loop of a case: judged taps lead through the
// result screens, and the screens after them bring the play screen back in the
// state the flags ask for.
#include <gtest/gtest.h>

#include "CasePlayGame.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/scene/GameObject.h"
#include "modes/case/PlayLayer.h"
#include "progress/LevelSaveData.h"

namespace {
// Polls until the named layer is the current one, then lets another 0.6 seconds pass so that the
// next taps meet a settled screen. A timeout is reported here with the layer that is showing
// instead. The false result lets the caller stop through ASSERT_TRUE, which a function returning
// bool cannot use itself.
bool WaitLayer(CasePlayGame& g, const std::string& name, float seconds = 3) {
  bool ok = g.h().AdvanceUntil([&] { return g.Layer() == name; }, seconds);
  EXPECT_TRUE(ok) << "waiting for " << name << ", on " << g.Layer();
  if (ok) g.h().Advance(0.6f);
  return ok;
}
// Returns at once when the dialog is not up, so a test can call it after a result screen without
// knowing whether one appeared.
void CloseClassDialog(CasePlayGame& g) {
  if (!g.DialogShown("ClassDialog")) return;
  g.Tap("Dialogs/ClassDialog/btn_close", 0.6f);
}
}  // namespace

TEST(PlayLoop, AMissThenARetryThenAHitCountAsTheResultScreensSayAndTheNextCaseOpensWithItsTitle) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  auto& gm = g.gm();
  gm.GetLevelSaveData(1).status = LevelSaveData::Open;  // the one-section case
  ASSERT_TRUE(g.OpenList());
  ASSERT_TRUE(g.EnterCase(1));
  ASSERT_TRUE(g.CloseQuestion());
  // Entering the case may already have counted, so the retry is measured against this value and
  // must add exactly one.
  int reviews = gm.ReviewCount;

  ASSERT_TRUE(g.TapPicture({100, 100}));
  ASSERT_TRUE(WaitLayer(g, "MissLayer"));
  EXPECT_EQ(gm.StageMissCount, 1);
  EXPECT_EQ(gm.ClassPoint, 49);
  // The key is looked up with count first because operator[] inserts a default entry for a missing
  // key, and the check for false below would then pass although no result had been recorded.
  ASSERT_TRUE(gm._firstCheck.count("1_0"));
  EXPECT_FALSE(gm._firstCheck["1_0"]);

  g.Tap("Layers/MissLayer/btn_next");
  ASSERT_TRUE(WaitLayer(g, "RetryLayer"));
  CloseClassDialog(g);
  g.Tap("Layers/RetryLayer/btn_retry");
  ASSERT_TRUE(WaitLayer(g, "PlayLayer"));
  EXPECT_EQ(gm.ReviewCount, reviews + 1);
  EXPECT_FALSE(g.Active("Layers/PlayLayer/Title")) << "a retry shows the question, not the title";
  EXPECT_EQ(gm.CurrentSection, 0);
  ASSERT_TRUE(g.CloseQuestion());
  ASSERT_TRUE(g.TapPicture({400, 640}));
  ASSERT_TRUE(WaitLayer(g, "ClearLayer"));
  // The total read 49 after the miss, so this hit gave one point.
  EXPECT_EQ(gm.ClassPoint, 50);
  EXPECT_FALSE(gm._firstCheck["1_0"]) << "the first result of the section stays";
  CloseClassDialog(g);

  g.Tap("Layers/ClearLayer/btn_next");
  ASSERT_TRUE(WaitLayer(g, "NextLayer"));
  EXPECT_EQ(gm.GetLevelSaveData(1).status, LevelSaveData::Clear);
  // Clearing case 1 has opened case 2 and moved the selection on to it, with the section back at
  // 0, before the score screen is reached.
  EXPECT_EQ(gm.GetLevelSaveData(2).status, LevelSaveData::Open);
  EXPECT_EQ(gm.SelectStageNumber, 2);
  EXPECT_EQ(gm.CurrentSection, 0);
  CloseClassDialog(g);
  g.Tap("Layers/NextLayer/btn_next");
  ASSERT_TRUE(WaitLayer(g, "ScoreLayer"));
  g.Tap("Layers/ScoreLayer/btn_next");
  ASSERT_TRUE(g.h().AdvanceUntil([&] { return g.Layer() == "PlayLayer"; }, 3));
  g.h().Advance(1.0f);
  EXPECT_TRUE(g.Active("Layers/PlayLayer/Title")) << "the next case starts with its title";
  EXPECT_EQ(g.TextAt("Layers/PlayLayer/Title/txt_title"), "消えた絵");
  // SelectStageNumber counts from 0, so index 2 is shown as CASE 3.
  EXPECT_EQ(g.TextAt("Layers/PlayLayer/StageText"), "CASE 3");
}

TEST(PlayLoop, AfterTheLastCaseTheListComesBackAndTheFirstCasePlaysAgain) {
  CasePlayGame g;
  ASSERT_TRUE(g.loaded());
  auto& gm = g.gm();
  gm.IsFirstOpen = false;  // no opening over the title screen when we come back to it
  for (int i = 0; i < 3; ++i) gm.GetLevelSaveData(i).status = LevelSaveData::Clear;
  // Index 3 is the last case, so finishing it leaves no next one to open, and the score screen
  // leads to the list instead of the play screen.
  gm.GetLevelSaveData(3).status = LevelSaveData::Open;
  gm.LastCompletedLevel = 3;
  ASSERT_TRUE(g.OpenList());
  ASSERT_TRUE(g.EnterCase(3));
  ASSERT_TRUE(g.CloseQuestion());
  g.h().TapAtCanvas({0, 36});  // the middle of the (missing) picture
  ASSERT_TRUE(WaitLayer(g, "ClearLayer"));
  CloseClassDialog(g);
  g.Tap("Layers/ClearLayer/btn_next");
  ASSERT_TRUE(WaitLayer(g, "NextLayer"));
  CloseClassDialog(g);
  g.Tap("Layers/NextLayer/btn_next");
  ASSERT_TRUE(WaitLayer(g, "ScoreLayer"));
  g.Tap("Layers/ScoreLayer/btn_next");
  ASSERT_TRUE(WaitLayer(g, "StageSelectLayer"));
  EXPECT_EQ(gm.GetLevelSaveData(3).status, LevelSaveData::Clear);
  EXPECT_TRUE(g.Active("Layers/StageSelectLayer/ScrollView/Viewport/Content/3/Button/clear"));
  // From the title screen the game continues at the first case again.
  g.Tap("Header/btn_back", 0.5f);
  ASSERT_TRUE(WaitLayer(g, "TopLayer"));
  g.Tap("Layers/TopLayer/btn_start", 0.1f);
  ASSERT_TRUE(WaitLayer(g, "PlayLayer"));
  EXPECT_EQ(gm.SelectStageNumber, 0);
  EXPECT_EQ(gm.CurrentSection, 0);
  EXPECT_TRUE(g.Active("Layers/PlayLayer/Title"));
  EXPECT_EQ(g.TextAt("Layers/PlayLayer/Title/txt_title"), "雨の日の訪問者");
}

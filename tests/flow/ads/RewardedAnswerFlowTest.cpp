/*
 * Plays the two places where a rewarded video buys the player something: the answer button of the
 * retry screen and the reset button of the help dialog. Each test first closes a video early and
 * checks that nothing changed, then watches one to the end and checks the effect. Buttons are
 * tapped through the scene, so the path from the tap over the video to the reward is the game's
 * own. Before each video the test waits until one is loaded, since closing the last one leaves the
 * unit to load again.
 */
#include <gtest/gtest.h>

#include "AdsGame.h"
#include "ads/MaxAdManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/platform/NativeDialog.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "modes/case/RetryLayer.h"

using nlohmann::json;

namespace {

// The first video is ready about 0.5 s after the start, and the reward needs 5 s of watching.
AdsGameOptions WithVideos() {
  AdsGameOptions o;
  o.simulation = {{"rewardedCountdownSeconds", 5},
                  {"mediation",
                   {{"initLatency", 0.2}, {"rewarded", {{"latency", 0.3}, {"fillRate", 1}}}}}};
  return o;
}

bool VideoUp(AdsGame& game) { return game.app().scene().Find("AdRewarded") != nullptr; }

// Looks the button up by name below the root and taps it by its full path. The result is false
// when the root or the button is missing; otherwise one step runs after the tap so that the game
// can react.
bool TapNamed(AdsGame& game, const std::string& root, const std::string& name) {
  eng::GameObject* parent = game.h().Find(root);
  eng::GameObject* target = parent ? parent->FindByName(name) : nullptr;
  if (!target) return false;
  bool ok = game.h().Tap(target->Path());
  game.h().Step();
  return ok;
}

const std::string& Layer() { return LayerManager::Instance()->LayerNanme(); }

}  // namespace

TEST(RewardedAnswerFlow, TheRetryScreenCountsTheSectionAsClearedOnlyForAVideoWatchedToTheEnd) {
  AdsGame game(WithVideos());
  ASSERT_TRUE(game.loaded());
  GameManager& gm = *GameManager::Instance();
  gm.SelectStageNumber = 0;
  gm.SelectStageName = "0";
  gm.CurrentSection = 0;
  LayerManager::Instance()->SetLayer("RetryLayer");
  game.h().Advance(0.5f);
  ASSERT_TRUE(game.h().AdvanceUntil([] { return MaxAdManager::Instance()->IsRewardedMovieReady(); }, 5));
  eng::NativeDialog& dialog = game.app().platform().dialog();
  const std::string retry = "Canvas/Layers/RetryLayer";

  // No: nothing plays.
  ASSERT_TRUE(TapNamed(game, retry, "btn_answer"));
  ASSERT_TRUE(dialog.IsShowing());
  EXPECT_EQ(dialog.Texts().message, RetryLayer::kVideoQuestion);
  dialog.Press(false);
  game.h().Advance(1);
  EXPECT_FALSE(VideoUp(game));

  // Yes, then closed early: the video comes 0.5 s later and grants nothing.
  ASSERT_TRUE(TapNamed(game, retry, "btn_answer"));
  dialog.Press(true);
  // The checks at 0.4 s and 0.6 s bracket the half second between the answer and the video.
  game.h().Advance(0.4f);
  EXPECT_FALSE(VideoUp(game));
  game.h().Advance(0.2f);
  ASSERT_TRUE(VideoUp(game));
  game.h().Advance(2);
  ASSERT_TRUE(game.CloseFullscreenAd());
  game.h().Advance(1.5f);
  EXPECT_EQ(Layer(), "RetryLayer");
  EXPECT_EQ(game.CountLine("### Skip LevelCompleted"), 0);

  // Watched to the end: the clear screen follows.
  ASSERT_TRUE(game.h().AdvanceUntil([] { return MaxAdManager::Instance()->IsRewardedMovieReady(); }, 5));
  ASSERT_TRUE(TapNamed(game, retry, "btn_answer"));
  dialog.Press(true);
  game.h().Advance(0.6f);
  ASSERT_TRUE(VideoUp(game));
  // The video came up about 0.5 s after the answer, so it has run for some 5.6 s by now, which is
  // past the 5 s countdown. The section is counted before the video is closed.
  game.h().Advance(5.5f);
  EXPECT_EQ(game.CountLine("### Skip LevelCompleted"), 1);
  ASSERT_TRUE(game.CloseFullscreenAd());
  EXPECT_TRUE(game.h().AdvanceUntil([] { return Layer() == "ClearLayer"; }, 3));
}

TEST(RewardedAnswerFlow, TheHelpDialogResetsTheProgressOnlyForAVideoWatchedToTheEnd) {
  AdsGame game(WithVideos());
  ASSERT_TRUE(game.loaded());
  GameManager& gm = *GameManager::Instance();
  ASSERT_FALSE(gm.levelSaveDataList.empty());
  // A cleared stage and 120 points give the reset something to undo; with fresh values the early
  // close and the full video would look alike.
  gm.levelSaveDataList[0]->status = LevelSaveData::Clear;
  gm.ClassPoint = 120;
  ASSERT_TRUE(game.h().AdvanceUntil([] { return MaxAdManager::Instance()->IsRewardedMovieReady(); }, 5));
  UIManager::Instance()->ShowDialog("HelpDialog");
  game.h().Advance(0.6f);

  ASSERT_TRUE(TapNamed(game, "Canvas/Dialogs", "btn_reset"));
  game.h().Advance(1);
  ASSERT_TRUE(VideoUp(game));
  ASSERT_TRUE(game.CloseFullscreenAd());
  game.h().Advance(0.5f);
  EXPECT_EQ(gm.levelSaveDataList[0]->status, LevelSaveData::Clear);
  EXPECT_EQ(gm.ClassPoint, 120);

  ASSERT_TRUE(game.h().AdvanceUntil([] { return MaxAdManager::Instance()->IsRewardedMovieReady(); }, 5));
  ASSERT_TRUE(TapNamed(game, "Canvas/Dialogs", "btn_reset"));
  // The reset is expected while the test has not closed the video, so it hangs on the reward and
  // not on the closing.
  game.h().Advance(6);
  EXPECT_EQ(gm.levelSaveDataList[0]->status, LevelSaveData::Open);
  // The points go to 50, not to 0.
  EXPECT_EQ(gm.ClassPoint, 50);
  EXPECT_EQ(Layer(), "StageSelectLayer");
}

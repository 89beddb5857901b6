/*
 * Starts a headless game on the comparison scene and gives tests the steps to reach and play a
 * case. The constructor launches the game and waits for the top screen; after that EnterCase,
 * CloseQuestion and TapPicture are meant to be called in this order. The steps return false on
 * failure, so a test can stop there.
 */
#include "ComparisonGame.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GameScriptHooks.h"
#include "core/LayerManager.h"
#include "engine/scene/GameObject.h"
#include "modes/case/PlayLayer.h"
#include "modes/comparison/ComparisonPlayLayer.h"

ComparisonGame::ComparisonGame(const std::string& fixture) : HeadlessGame("Canvas/", 0.3f) {
  UseDataDir("", "jikenbo_comparison_data_");
  eng::AppConfig c = Config(JIKENBO_ASSETS, 1);
  c.windowWidth = 540;
  c.windowHeight = 960;
  Launch(fixture.empty() ? "" : FixtureUrl("comparison/" + fixture), c);
  // The outcome is only stored here, so a test has to check it before going on.
  _loaded = LoadScene("scenes/comparison.json") && WaitForGame(5);
  WaitForLayer("TopLayer", 5);
  h().Advance(0.5f);
}

PlayLayer& ComparisonGame::play() {
  auto* p = dynamic_cast<PlayLayer*>(LayerManager::Instance()->GetLayer("PlayLayer"));
  EXPECT_NE(p, nullptr);
  return *p;
}

ComparisonPlayLayer& ComparisonGame::comparison() {
  auto* c = Find("Layers/PlayLayer")->GetComponent<ComparisonPlayLayer>();
  EXPECT_NE(c, nullptr);
  return *c;
}

// One step must be enough to bring up the title overlay; without it the entry counts as failed.
// Success means that the overlay has gone again within 5 seconds.
bool ComparisonGame::EnterCase(int stage) {
  SetLayer("ListLayer");
  Select(stage, 0);
  SetLayer("PlayLayer");
  h().Step();
  if (!Find("OverUI/PlayTitleLayer")) return false;
  return h().AdvanceUntil([this] { return !Find("OverUI/PlayTitleLayer"); }, 5);
}

bool ComparisonGame::CloseQuestion() {
  if (!WaitForDialog("QuestionDialog", 8)) return false;
  h().Advance(0.6f);  // the dialog slides in
  if (!Tap("Dialogs/QuestionDialog/btn_close", 0.7f)) return false;
  return gm().isPlaying;
}

// Takes a pixel of the picture and converts it to a canvas position. True means only that the tap
// was sent, not that it hit.
bool ComparisonGame::TapPicture(eng::Vec2 pixel) {
  auto canvas = MakeGameScriptHooks().picturePixelToCanvas(pixel);
  EXPECT_TRUE(canvas.has_value()) << "the current screen shows no picture";
  if (!canvas) return false;
  h().TapAtCanvas(*canvas);
  return true;
}

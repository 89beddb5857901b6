/*
 * Starts the mojiire scene at 540x960 and gives the tests shortcuts for entering a section,
 * filling slots and tapping the picture. The constructor does the whole start-up and keeps the
 * outcome in _loaded. The entry helpers set layer and selection directly instead of tapping
 * through the menus, and the input helpers return false at the first step that fails.
 */
#include "MojiireGame.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GameScriptHooks.h"
#include "core/LayerManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/mojiire/MojiireLayer.h"

MojiireGame::MojiireGame(const std::string& fixture) : HeadlessGame("Canvas/", 0.3f) {
  UseDataDir("", "jikenbo_mojiire_data_");
  eng::AppConfig c = Config(JIKENBO_ASSETS, 1);
  c.windowWidth = 540;
  c.windowHeight = 960;
  Launch(fixture.empty() ? "" : FixtureUrl("mojiire/" + fixture), c);
  _loaded = LoadScene("scenes/mojiire.json") && WaitForGame(5);
  WaitForLayer("TopLayer", 5);
  h().Advance(0.5f);
}

MojiireLayer& MojiireGame::play() {
  auto* p = dynamic_cast<MojiireLayer*>(LayerManager::Instance()->GetLayer("MojiireLayer"));
  EXPECT_NE(p, nullptr);
  return *p;
}

eng::Vec2 MojiireGame::LocalPosition(const std::string& child) {
  eng::GameObject* o = Find(kPlay + child);
  EXPECT_NE(o, nullptr) << child;
  // A missing child is recorded as a failure but the test runs on with a zero position.
  return o ? o->rect().LocalPosition() : eng::Vec2{};
}

std::string MojiireGame::SpriteAt(const std::string& child) {
  eng::GameObject* o = Find(kPlay + child);
  auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
  return image ? image->sprite() : "";
}

bool MojiireGame::EnterCase(int stage) {
  SetLayer("StageSelectLayer");
  Select(stage, 0);
  SetLayer("MojiireLayer");
  // The title overlay has to be there one step after entry; without it the wait below would
  // succeed at once.
  h().Step();
  if (!Find("OverUI/PlayTitleLayer")) return false;
  return h().AdvanceUntil([this] { return !Find("OverUI/PlayTitleLayer"); }, 5);
}

void MojiireGame::EnterNext(int stage, int section) {
  SetLayer("NextLayer");
  Select(stage, section);
  // Set before the switch, so the flag is in place when the play layer is entered.
  gm().IsNext = true;
  SetLayer("MojiireLayer");
  h().Step();
}

bool MojiireGame::CloseQuestion() {
  if (!WaitForDialog("QuestionDialog", 8)) return false;
  h().Advance(0.6f);  // the dialog slides in
  if (!Tap("Dialogs/QuestionDialog/btn_close", 0.7f)) return false;
  // The 0.7 s after the tap outlasts the 0.5 s until play is armed.
  return gm().isPlaying;
}

bool MojiireGame::TapTiles(std::initializer_list<int> tiles) {
  for (int n : tiles)
    if (!TapAt(Tile(n), 0.2f)) return false;
  return true;
}

bool MojiireGame::TapPicture(eng::Vec2 pixel) {
  auto canvas = MakeGameScriptHooks().picturePixelToCanvas(pixel);
  EXPECT_TRUE(canvas.has_value()) << "the current screen shows no picture";
  if (!canvas) return false;
  h().TapAtCanvas(*canvas);
  return true;
}

/*
 * Starts the evidence-board scene on an edited copy of its content and gives the tests ways to
 * enter a layer, drag cards and tap the picture. Card positions are read from the live layout at
 * the time of the drag, so the tests hold no coordinates of their own. Screen and input serve
 * tests that drive the pointer themselves: one converts a canvas point to window pixels, the other
 * hands out the input object.
 */
#include "QFDGame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/GameScriptHooks.h"
#include "core/LayerManager.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "modes/qfd/PlayToolLayer.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

QFDGame::QFDGame(std::function<void(nlohmann::json&)> content, int windowWidth, int windowHeight)
    : HeadlessGame("Canvas/", 0.3f) {
  UseDataDir("", "jikenbo_qfd_data_");
  fs::path dir = FreshTempFolder("jikenbo_qfd_content_");
  RemoveAtEnd(dir.string());
  nlohmann::json doc = ReadJsonFile(fs::path(JIKENBO_ASSETS) / "content" / "qfd.json");
  doc["status_android"]["trap_on"] = 0;
  doc["status_android"]["interstitial_count"] = 100;
  // Set high so that the review prompt does not come up over a question during a test.
  doc["status"]["review_count"] = 100;
  // The test's edit comes last and can override the three values above.
  if (content) content(doc);
  WriteJsonFile(dir / "qfd.json", doc);
  eng::AppConfig c = Config(JIKENBO_ASSETS, 1);
  c.windowWidth = windowWidth;
  c.windowHeight = windowHeight;
  Launch("file://" + (dir / "qfd.json").string(), c);
  _loaded = LoadScene("scenes/qfd.json") && WaitForGame(5);
  WaitForLayer("QFDTopLayer", 5);
  h().Advance(0.5f);
}

PlayToolLayer& QFDGame::tool() {
  auto* p = dynamic_cast<PlayToolLayer*>(LayerManager::Instance()->GetLayer("PlayToolLayer"));
  EXPECT_NE(p, nullptr);
  return *p;
}

void QFDGame::Enter(const std::string& layer, int stage, int section) {
  SetLayer("QFDNextLayer");
  Select(stage, section);
  // The flag is in place before the target layer is entered.
  gm().IsNext = true;
  SetLayer(layer);
}

bool QFDGame::CloseQuestion() {
  if (!WaitForDialog("QuestionDialog", 8)) return false;
  h().Advance(0.6f);
  if (!Tap("Dialogs/QuestionDialog/btn_close", 0.7f)) return false;
  return gm().isPlaying;
}

eng::Vec2 QFDGame::CardCentre(const std::string& path) {
  eng::GameObject* o = Find(path);
  // A path that is not found gives the origin and records no failure.
  return o ? o->rect().CanvasBounds().Center() : eng::Vec2{0, 0};
}

bool QFDGame::DropOn(int card, int suspect) {
  std::string from = std::string(kTool) + "Evidence/" + std::to_string(card);
  eng::Vec2 delta = CardCentre(std::string(kTool) + "Suspect/" + std::to_string(suspect)) - CardCentre(from);
  // Drag's y runs opposite to the canvas's, so the sign is turned: a suspect 200 units higher on
  // the canvas gives a drag of -200. Drag also takes the full path, hence the "Canvas/" in front.
  return h().Drag("Canvas/" + from, {delta.x, -delta.y}, 0.4f);
}

bool QFDGame::TapPicture(eng::Vec2 pixel) {
  auto canvas = MakeGameScriptHooks().picturePixelToCanvas(pixel);
  EXPECT_TRUE(canvas.has_value()) << "the current screen shows no picture";
  if (!canvas) return false;
  h().TapAtCanvas(*canvas);
  return true;
}

eng::Vec2 QFDGame::Screen(eng::Vec2 canvas) {
  eng::Canvas* c = eng::Input::FindCanvas(h().app().scene());
  // Without a canvas the point is returned unconverted.
  return c ? c->CanvasToScreen(canvas) : canvas;
}

eng::Input& QFDGame::input() { return h().app().input(); }

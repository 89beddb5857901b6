/*
 * Builds a private set of assets and content for each order test, starts the order scene on them
 * and offers shortcuts for moving through it. The options are applied to JSON files in temporary
 * folders before the launch, so the game loads the edited documents like any others. After
 * start-up a test can jump straight to a section with Enter, or take the player's way with
 * OpenList and EnterCase.
 */
#include "OrderGame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/GameScriptHooks.h"
#include "core/LayerManager.h"
#include "modes/order/OrderPlayLayer.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

OrderGame::OrderGame(OrderOptions options) : HeadlessGame("Canvas/", 0.3f) {
  UseDataDir("", "jikenbo_order_data_");
  eng::AppConfig c = Config(MakeAssets(options), 1);
  c.windowWidth = 540;
  c.windowHeight = 960;
  Launch("file://" + MakeContent(options), c);
  _loaded = LoadScene("scenes/order.json") && WaitForGame(5);
  WaitForLayer("TopLayer", 5);
  h().Advance(0.5f);
}

std::string OrderGame::MakeAssets(const OrderOptions& options) {
  fs::path dir = FreshTempFolder("jikenbo_order_assets_");
  RemoveAtEnd(dir.string());
  // Everything but the prefabs is linked. The prefabs are copied as real files because the edits
  // below write into them, and writing through a link would change the shipped assets.
  LinkShippedAssets(dir, {"prefabs"});
  fs::copy(fs::path(JIKENBO_ASSETS) / "prefabs", dir / "prefabs", fs::copy_options::recursive);
  auto edit = [&](const char* file, const std::function<void(nlohmann::json&)>& fn) {
    // An option left empty keeps the copied file untouched.
    if (!fn) return;
    nlohmann::json doc = ReadJsonFile(dir / file);
    fn(doc);
    WriteJsonFile(dir / file, doc);
  };
  edit("prefabs/order/OrderPlayLayer.json", options.playLayer);
  edit("prefabs/overlays/frontispiece.json", options.frontispiece);
  return dir.string();
}

std::string OrderGame::MakeContent(const OrderOptions& options) {
  fs::path dir = FreshTempFolder("jikenbo_order_content_");
  RemoveAtEnd(dir.string());
  nlohmann::json doc = ReadJsonFile(fs::path(JIKENBO_ASSETS) / "content" / "case.json");
  doc["status_android"]["trap_on"] = 0;
  doc["status_android"]["interstitial_count"] = 100;
  // Runs after the ad settings above, so a test's own edit can override them.
  if (options.content) options.content(doc);
  WriteJsonFile(dir / "order.json", doc);
  return (dir / "order.json").string();
}

OrderPlayLayer& OrderGame::play() {
  auto* p = dynamic_cast<OrderPlayLayer*>(LayerManager::Instance()->GetLayer("OrderPlayLayer"));
  EXPECT_NE(p, nullptr);
  return *p;
}

void OrderGame::Enter(int stage, int section, bool next) {
  SetLayer("ListLayer");
  Select(stage, section);
  // Written in both cases, so a flag left from an earlier entry cannot carry over into this one.
  gm().IsNext = next;
  SetLayer("OrderPlayLayer");
}

bool OrderGame::OpenList() {
  if (!Tap("Layers/TopLayer/btn_list")) return false;
  return WaitForLayer("StageSelectLayer", 3);
}

bool OrderGame::EnterCase(int index) {
  // The list entries are named by their index, which serves directly as the path element.
  if (!Tap("Layers/StageSelectLayer/ScrollView/Viewport/Content/" + std::to_string(index) + "/Button", 0.1f))
    return false;
  return WaitForLayer("OrderPlayLayer", 3);
}

bool OrderGame::CloseQuestion() {
  if (!WaitForDialog("QuestionDialog", 8)) return false;
  h().Advance(0.6f);  // the dialog slides in
  if (!Tap("Dialogs/QuestionDialog/btn_close", 0.7f)) return false;
  // Reports whether play was really armed, which needs the 0.7 s after the tap.
  return gm().isPlaying;
}

bool OrderGame::TapPicture(eng::Vec2 pixel) {
  auto canvas = MakeGameScriptHooks().picturePixelToCanvas(pixel);
  // Off a picture screen this records a failure and returns false without tapping.
  EXPECT_TRUE(canvas.has_value()) << "the current screen shows no picture";
  if (!canvas) return false;
  h().TapAtCanvas(*canvas);
  return true;
}

/*
 * Builds an item game from temporary copies of the shipped files, then offers the steps the tests
 * share. The constructor writes the asset folder and the content document first, launches on them,
 * and waits for the title. Test edits are applied to the copies before the scene loads, so the
 * shipped files stay as they are.
 */
#include "ItemGame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "modes/item/ItemPlayLayer.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

ItemGame::ItemGame(ItemOptions options) : HeadlessGame("Canvas/", 0.3f) {
  UseDataDir("", "jikenbo_item_data_");
  eng::AppConfig c = Config(MakeAssets(options), 1);
  Launch("file://" + MakeContent(options), c);
  _loaded = LoadScene("scenes/item.json") && WaitForGame(5);
  WaitForLayer("TopLayer", 5);
  h().Advance(2);  // the mediation service starts and loads its first video
}

std::string ItemGame::MakeAssets(const ItemOptions& options) {
  fs::path dir = FreshTempFolder("jikenbo_item_assets_");
  RemoveAtEnd(dir.string());
  // Both folders are left out of the linking because files in them get rewritten; they are filled
  // with copies or single links below.
  LinkShippedAssets(dir, {"prefabs", "settings"});
  fs::copy(fs::path(JIKENBO_ASSETS) / "prefabs", dir / "prefabs", fs::copy_options::recursive);
  LinkShippedSettings(dir, "AdSimulation.json");
  nlohmann::json simulation = ReadJsonFile(fs::path(JIKENBO_ASSETS) / "settings" / "AdSimulation.json");
  // merge_patch merges nested objects key by key, so the simulation values not named here keep
  // their shipped settings.
  simulation.merge_patch({{"rewardedCountdownSeconds", 1},
                          {"mediation", {{"initLatency", 0.2}, {"rewarded", {{"latency", 0.3}, {"fillRate", 1}}}}}});
  WriteJsonFile(dir / "settings" / "AdSimulation.json", simulation);
  if (options.playLayer) {
    fs::path file = dir / "prefabs" / "item" / "ItemPlayLayer.json";
    nlohmann::json doc = ReadJsonFile(file);
    options.playLayer(doc);
    WriteJsonFile(file, doc);
  }
  return dir.string();
}

std::string ItemGame::MakeContent(const ItemOptions& options) {
  fs::path dir = FreshTempFolder("jikenbo_item_content_");
  RemoveAtEnd(dir.string());
  nlohmann::json doc = ReadJsonFile(fs::path(JIKENBO_ASSETS) / "content" / "item.json");
  doc["status_android"]["trap_on"] = 0;
  doc["status_android"]["interstitial_count"] = 100;
  doc["status_android"]["rectangle_on"] = 0;
  doc["status"]["review_count"] = 100;
  // Runs after the quiet defaults, so a test can override them, for instance by setting
  // rectangle_on back to 1.
  if (options.content) options.content(doc);
  WriteJsonFile(dir / "item.json", doc);
  return (dir / "item.json").string();
}

ItemPlayLayer& ItemGame::play() {
  auto* p = dynamic_cast<ItemPlayLayer*>(LayerManager::Instance()->GetLayer("ItemPlayLayer"));
  EXPECT_NE(p, nullptr);
  return *p;
}

// The order matters: `from` has to be the layer being left, and the selection must stand before
// the item screen opens.
void ItemGame::Enter(int stage, int section, const std::string& from) {
  SetLayer(from);
  Select(stage, section);
  SetLayer("ItemPlayLayer");
}

bool ItemGame::CloseQuestion() {
  if (!WaitForDialog("QuestionDialog", 8)) return false;
  h().Advance(0.6f);  // the dialog slides in
  // The 0.7 s outlast the half second until play is armed, so isPlaying can be returned directly.
  if (!Tap("Dialogs/QuestionDialog/btn_close", 0.7f)) return false;
  return gm().isPlaying;
}

bool ItemGame::PickAndConfirm(int n) {
  if (!Tap(std::string(kPlay) + "ItemSelect/Item" + std::to_string(n))) return false;
  // Just one frame passes, so the caller can time the judgement from the confirmation.
  return Tap(std::string(kPlay) + "frame_answer/btn_yes", kOneFrame);
}

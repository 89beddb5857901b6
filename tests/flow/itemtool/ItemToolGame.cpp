/*
 * Starts the game on a temporary copy of the shipped item-tool content and plays it up to a
 * result. Answer joins Enter, CloseQuestion and the two item presses, and MissToRetry carries on
 * from the miss screen that Answer can leave. All steps drive one running game, so each depends on
 * the screen reached before it.
 */
#include "ItemToolGame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/app/App.h"
#include "engine/storage/PreferenceStore.h"
#include "modes/itemtool/ItemToolPlayLayer.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

ItemToolGame::ItemToolGame(std::function<void(nlohmann::json&)> content) : HeadlessGame("Canvas/", 0.1f) {
  UseDataDir("", "jikenbo_itemtool_data_");
  fs::path dir = FreshTempFolder("jikenbo_itemtool_content_");
  RemoveAtEnd(dir.string());
  nlohmann::json doc = ReadJsonFile(fs::path(JIKENBO_ASSETS) / "content" / "itemtool.json");
  // The quiet defaults go in before the caller's edit, so a test can override them. The file must
  // be written before Launch, which is given its address.
  doc["status_android"]["trap_on"] = 0;
  doc["status_android"]["interstitial_count"] = 100;
  if (content) content(doc);
  WriteJsonFile(dir / "itemtool.json", doc);
  Launch("file://" + (dir / "itemtool.json").string(), Config(JIKENBO_ASSETS, 1));
  _loaded = LoadScene("scenes/itemtool.json") && WaitForGame(5);
  WaitForLayer("TopLayer", 5);
  h().Advance(0.5f);
}

ItemToolPlayLayer& ItemToolGame::play() {
  auto* p = dynamic_cast<ItemToolPlayLayer*>(LayerManager::Instance()->GetLayer("ItemToolPlayLayer"));
  EXPECT_NE(p, nullptr);
  return *p;
}

StageData& ItemToolGame::stage(int index) { return RemoteDataManager::GetData()[size_t(index)]; }

int ItemToolGame::PrefInt(const std::string& key) { return h().app().prefs().GetInt(key, -1); }

void ItemToolGame::Enter(int stage, int section) {
  SetLayer("ItemToolStageSelectLayer");
  Select(stage, section);
  SetLayer("ItemToolPlayLayer");
}

bool ItemToolGame::CloseQuestion() {
  // Up to 8 s, because a case's title can run before the question.
  if (!WaitForDialog("QuestionDialog", 8)) return false;
  h().Advance(0.6f);  // the dialog slides in
  if (!Tap("Dialogs/QuestionDialog/btn_close", 0.7f)) return false;
  return gm().isPlaying;
}

bool ItemToolGame::Answer(int stage, int section, char letter) {
  Enter(stage, section);
  if (!CloseQuestion()) return false;
  // 0.4 s outlasts the 0.26 s panel change. After yes, 1.5 s covers 1.11 s of bounce plus 0.26 s,
  // 1.37 s in all.
  if (!Tap(std::string(kPlay) + "ItemSelect/btn_" + letter, 0.4f)) return false;
  if (!Tap(std::string(kPlay) + "ItemConfirm/btn_yes", 1.5f)) return false;
  return Layer() == "ItemToolClearLayer" || Layer() == "ItemToolMissLayer";
}

bool ItemToolGame::MissToRetry() {
  if (!Tap("Layers/ItemToolMissLayer/btn_next", 0.1f)) return false;
  return WaitForLayer("ItemToolRetryLayer", 3);
}

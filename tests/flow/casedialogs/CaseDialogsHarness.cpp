#include "CaseDialogsHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/net/FakeTransport.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace fs = std::filesystem;

namespace {

const char* kContentUrl = "https://content.test/jikenbo/case.json";

}  // namespace

DialogsGame::DialogsGame(DialogsGameOptions options) : HeadlessGame("Canvas/Dialogs/", kOneFrame) {
  UseDataDir(options.dataDir, "jikenbo_casedialogs_data_");
  std::string assets = options.replacedIncludes.empty() ? JIKENBO_ASSETS : MakeSceneVariant(options);
  Launch(kContentUrl, Config(assets, options.seed));
  // The document comes from a scripted host in virtual time, so it is there at the
  // first poll however busy the machine is.
  UseScriptedHost().Respond(kContentUrl, 200, ReadFixture("casedialogs/content/" + options.content));
  _loaded = LoadScene() && WaitForGame(5);
}

// A folder that links every shipped asset folder but scenes/, whose case.json has
// the named includes replaced by fixture objects.
std::string DialogsGame::MakeSceneVariant(const DialogsGameOptions& options) {
  fs::path dir = FreshTempFolder("jikenbo_casedialogs_assets_");
  RemoveAtEnd(dir.string());
  LinkShippedAssets(dir, {"scenes"});
  fs::create_directories(dir / "scenes");
  nlohmann::json scene = ReadJsonFile(fs::path(JIKENBO_ASSETS) / "scenes" / "case.json");
  for (const auto& [include, file] : options.replacedIncludes) {
    nlohmann::json replacement = nlohmann::json::parse(ReadFixture("casedialogs/" + file));
    EXPECT_TRUE(ReplaceInclude(scene, include, replacement)) << include;
  }
  WriteJsonFile(dir / "scenes" / "case.json", scene);
  return dir.string();
}

std::string DialogsGame::FreshDataDir() { return FreshTempFolder("jikenbo_casedialogs_data_"); }

Status& DialogsGame::status() { return RemoteDataManager::GetRemoteData().Status; }

void DialogsGame::Open(const std::string& dialog, int stage, int section) {
  Select(stage, section);
  Open(dialog);
}

void DialogsGame::Open(const std::string& dialog) {
  gm().isPlaying = false;
  UIManager::Instance()->ShowDialog(dialog);
  h().Advance(0.6f);
}

std::string DialogsGame::Hints(int stage) { return gm().GetLevelSaveData(stage).hints; }

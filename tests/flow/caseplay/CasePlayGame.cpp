/*
 * Starts a headless game on an asset folder of its own and drives it through the steps the
 * case-play tests share. The constructor writes the test's changes to disk, launches, loads the
 * scene and waits for the title screen, in that order, because an edit made after loading would
 * have no effect. The helpers then follow the player's path from the title to the list, the play
 * screen and the closed question. Each reports failure by returning false, so a test can stop at
 * the step that went wrong.
 */
#include "CasePlayGame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/GameScriptHooks.h"
#include "core/LayerManager.h"
#include "modes/case/PlayLayer.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

CasePlayGame::CasePlayGame(CasePlayOptions options) : HeadlessGame("Canvas/", 0.3f) {
  UseDataDir(options.dataDir, "jikenbo_caseplay_data_");
  eng::AppConfig c = Config(MakeAssets(options), 1);
  c.windowWidth = options.windowWidth;
  c.windowHeight = options.windowHeight;
  Launch(options.content.empty() ? "" : FixtureUrl("caseplay/content/" + options.content), c);
  // The wait for the game is skipped when the scene did not load, so loaded() is true only if both
  // succeeded.
  _loaded = LoadScene(options.scene) && WaitForGame(5);
  WaitForLayer("TopLayer", 5);
  h().Advance(0.5f);
}

// The shipped folders linked, prefabs and scenes copied so a test may change them,
// and the fixture scene variants beside the shipped scene.
std::string CasePlayGame::MakeAssets(const CasePlayOptions& options) {
  fs::path dir = FreshTempFolder("jikenbo_caseplay_assets_");
  RemoveAtEnd(dir.string());
  fs::path shipped = JIKENBO_ASSETS;
  // Scenes and prefabs are left out of the linking and copied below, since writing an edit through
  // a link would change the shipped files.
  LinkShippedAssets(dir, {"scenes", "prefabs"});
  fs::copy(shipped / "prefabs", dir / "prefabs", fs::copy_options::recursive);
  fs::copy(shipped / "scenes", dir / "scenes", fs::copy_options::recursive);
  for (const auto& entry : fs::directory_iterator(fs::path(JIKENBO_FIXTURES) / "caseplay" / "scenes"))
    fs::copy_file(entry.path(), dir / "scenes" / entry.path().filename(), fs::copy_options::overwrite_existing);
  // Each edit reads the file back from disk, so several edits to one prefab build on each other in
  // the order given.
  for (auto& [file, edit] : options.prefabs) {
    nlohmann::json prefab = ReadJsonFile(dir / file);
    edit(prefab);
    WriteJsonFile(dir / file, prefab);
  }
  // This comes after the fixture scenes are copied, so it works on whatever case.json is in place
  // by then.
  if (options.sceneEdit) {
    nlohmann::json scene = ReadJsonFile(dir / "scenes" / "case.json");
    options.sceneEdit(scene);
    WriteJsonFile(dir / "scenes" / "case.json", scene);
  }
  return dir.string();
}

PlayLayer& CasePlayGame::play() {
  auto* p = dynamic_cast<PlayLayer*>(LayerManager::Instance()->GetLayer("PlayLayer"));
  EXPECT_NE(p, nullptr);
  return *p;
}

bool CasePlayGame::OpenList() {
  if (!Tap("Layers/TopLayer/btn_list")) return false;
  return WaitForLayer("StageSelectLayer", 3);
}

bool CasePlayGame::EnterCase(int index) {
  if (!Tap("Layers/StageSelectLayer/ScrollView/Viewport/Content/" + std::to_string(index) + "/Button", 0.1f))
    return false;
  return WaitForLayer("PlayLayer", 3);
}

bool CasePlayGame::CloseQuestion() {
  // The limit of 8 s leaves room for the full title, which runs for 4.3 s before the question
  // opens.
  if (!WaitForDialog("QuestionDialog", 8)) return false;
  h().Advance(0.6f);  // the dialog slides in
  // The 0.7 s outlasts the half second between closing and arming, so isPlaying can be read right
  // after.
  if (!Tap("Dialogs/QuestionDialog/btn_close", 0.7f)) return false;
  return gm().isPlaying;
}

bool CasePlayGame::TapPicture(eng::Vec2 pixel) {
  auto canvas = MakeGameScriptHooks().picturePixelToCanvas(pixel);
  EXPECT_TRUE(canvas.has_value()) << "the current screen shows no picture";
  if (!canvas) return false;
  h().TapAtCanvas(*canvas);
  return true;
}

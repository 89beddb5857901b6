/*
 * Builds a throwaway asset folder in which probes stand for the play screen and the case list,
 * starts the game on it and waits for the top layer. The probes write their entries into static
 * storage, which the tests read through ProbeLayer. Order matters in the constructor: the static
 * records are emptied and the assets made before launch, and the probe types are registered before
 * the scene that names them is loaded.
 */
#include "CaseFlowGame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/scene/GameObject.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The name serves as both object name and component type, so it must be one of the names
// registered in the constructor. The extra pair of braces makes "components" an array with one
// object in it.
nlohmann::json Probe(const std::string& name) {
  return {{"name", name}, {"rect", {{"fill", true}}}, {"components", {{{"type", name}}}}};
}

}  // namespace

// ---- probes

std::vector<ProbeEntry>& ProbeLayer::Entries() {
  // Static, so shared by all probes and kept from one game to the next in the same process; the
  // constructor clears it.
  static std::vector<ProbeEntry> entries;
  return entries;
}

int& ProbeLayer::QuestionsShown() {
  static int count = 0;
  return count;
}

bool& ProbeLayer::UsesWords() {
  // Read in Awake, so it has to be set before the probe wakes. The constructor does not reset it,
  // and a value set by one test carries over to the next game.
  static bool words = false;
  return words;
}

void ProbeLayer::Awake() {
  gameObject().RegisterMessage("ShowQuestion", [] { ++QuestionsShown(); });
  // The handler does nothing: whether it is registered at all is the answer.
  if (UsesWords()) gameObject().RegisterMessage("IsMojire", [] {});
}

void ProbeLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  // Copies the values at the moment of entry, since the game may change them afterwards.
  Entries().push_back({gameObject().name(), LayerManager::Instance()->PrevLayerName(), gm->IsRetry, gm->IsNext,
                       gm->SelectStageNumber, gm->CurrentSection});
}

// ---- the game

CaseFlowGame::CaseFlowGame(CaseFlowOptions options) : HeadlessGame("Canvas/", 0.3f) {
  ProbeLayer::Entries().clear();
  ProbeLayer::QuestionsShown() = 0;
  UseDataDir(options.dataDir, "jikenbo_caseflow_data_");
  std::string assets = MakeAssets(options);
  Launch(FixtureUrl("caseflow/content/" + options.content), Config(assets, options.seed));
  for (const char* name : {"PlayLayer", "StageSelectLayer", "StageSelectPageLayer"})
    registry().Register<ProbeLayer>(name);
  // Each step runs only if the one before succeeded; a failure leaves _loaded false.
  _loaded = LoadScene() && WaitForGame(5) && WaitForLayer("TopLayer", 5);
  h().Advance(0.3f);
}

// Every shipped asset folder linked, but prefabs/ copied (and patched) and the
// scene rewritten with the probes.
std::string CaseFlowGame::MakeAssets(const CaseFlowOptions& options) {
  fs::path dir = FreshTempFolder("jikenbo_caseflow_assets_");
  RemoveAtEnd(dir.string());
  fs::path shipped = JIKENBO_ASSETS;
  LinkShippedAssets(dir, {"scenes", "prefabs"});
  // Copied, not linked, because the patches below write into these files and would otherwise
  // change the shipped prefabs.
  fs::copy(shipped / "prefabs", dir / "prefabs", fs::copy_options::recursive);
  for (const auto& f : options.fields) {
    nlohmann::json prefab = ReadJsonFile(dir / f.prefab);
    // Read from the copy each time, so several fields of one prefab add up. A field the prefab
    // does not have yet is added.
    prefab["components"][0][f.field] = f.value;
    WriteJsonFile(dir / f.prefab, prefab);
  }
  nlohmann::json scene = ReadJsonFile(shipped / "scenes" / "case.json");
  for (const std::string name : {"PlayLayer", "StageSelectLayer"})
    EXPECT_TRUE(ReplaceInclude(scene, "prefabs/layers/" + name + ".json", Probe(name))) << name;
  // Runs after the probes are in place and before the file is written, so a test's changes can
  // also touch the probes.
  if (options.scene) options.scene(scene);
  fs::create_directories(dir / "scenes");
  WriteJsonFile(dir / "scenes" / "case.json", scene);
  return dir.string();
}

void CaseFlowGame::Enter(const std::string& layer, int stage, int section) {
  // Selected before the layer changes, because a layer reads the case and section while it is
  // being entered.
  Select(stage, section);
  SetLayer(layer);
  h().Advance(0.2f);
}

bool CaseFlowGame::Tap(const std::string& path) { return HeadlessGame::Tap("Layers/" + Layer() + "/" + path); }

void CaseFlowGame::CloseClassDialog() {
  if (!DialogShown("ClassDialog")) return;
  h().Advance(0.6f);
  EXPECT_TRUE(h().Tap("Canvas/Dialogs/ClassDialog/btn_close")) << h().lastError();
  h().Advance(0.6f);
}

std::vector<std::string> CaseFlowGame::Events(const std::string& service) { return EventNames(service); }

int32_t CaseFlowGame::CaseStatus(int stage) { return gm().GetLevelSaveData(stage).status; }
int32_t CaseFlowGame::ClearLevel(int stage) { return gm().GetLevelSaveData(stage).clearLevel; }

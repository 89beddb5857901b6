#include "CaseFlowGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/RemoteDataManager.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/EventLog.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;

namespace {

std::string FreshFolder(const std::string& kind) {
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() /
                 ("jikenbo_caseflow_" + kind + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

void WriteJson(const fs::path& path, const nlohmann::json& j) { std::ofstream(path) << j.dump(1); }

nlohmann::json Probe(const std::string& name) {
  return {{"name", name}, {"rect", {{"fill", true}}}, {"components", {{{"type", name}}}}};
}

// Puts `replacement` where the scene includes prefabs/layers/<name>.json.
bool ReplaceLayerInclude(nlohmann::json& node, const std::string& name, const nlohmann::json& replacement) {
  if (node.is_object()) {
    if (node.contains("include") && node["include"] == "prefabs/layers/" + name + ".json") {
      node = replacement;
      return true;
    }
    for (auto& [key, value] : node.items())
      if (ReplaceLayerInclude(value, name, replacement)) return true;
  } else if (node.is_array()) {
    for (auto& value : node)
      if (ReplaceLayerInclude(value, name, replacement)) return true;
  }
  return false;
}

}  // namespace

// ---- probes

std::vector<ProbeEntry>& ProbeLayer::Entries() {
  static std::vector<ProbeEntry> entries;
  return entries;
}

int& ProbeLayer::QuestionsShown() {
  static int count = 0;
  return count;
}

bool& ProbeLayer::UsesWords() {
  static bool words = false;
  return words;
}

void ProbeLayer::Awake() {
  gameObject().RegisterMessage("ShowQuestion", [] { ++QuestionsShown(); });
  if (UsesWords()) gameObject().RegisterMessage("IsMojire", [] {});
}

void ProbeLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  Entries().push_back({gameObject().name(), LayerManager::Instance()->PrevLayerName(), gm->IsRetry, gm->IsNext,
                       gm->SelectStageNumber, gm->CurrentSection});
}

// ---- the game

CaseFlowGame::CaseFlowGame(CaseFlowOptions options) {
  ProbeLayer::Entries().clear();
  ProbeLayer::QuestionsShown() = 0;
  RemoteDataManager::Reset();
  RemoteDataManager::SetUrlOverride("file://" + std::string(JIKENBO_FIXTURES) + "/caseflow/content/" + options.content);
  _dataDir = options.dataDir;
  if (_dataDir.empty()) {
    _dataDir = FreshFolder("data");
    _ownsDataDir = true;
  }
  _assetsDir = MakeAssets(options);

  eng::AppConfig c;
  c.assetsDir = _assetsDir;
  c.dataDir = _dataDir;
  c.headless = true;
  c.seed = options.seed;
  _harness = std::make_unique<eng::Harness>(c);
  RegisterGameComponents(_registry);
  for (const char* name : {"PlayLayer", "StageSelectLayer", "StageSelectPageLayer"})
    _registry.Register<ProbeLayer>(name);
  _loaded = _harness->LoadScene("scenes/case.json", _registry) &&
            _harness->AdvanceUntil([] { return GameManager::Exists() && GameManager::Instance()->LoadDone; }, 5) &&
            _harness->AdvanceUntil([this] { return Layer() == "TopLayer"; }, 5);
  _harness->Advance(0.3f);
}

CaseFlowGame::~CaseFlowGame() {
  _harness.reset();
  RemoteDataManager::Reset();
  RemoteDataManager::SetUrlOverride("");
  std::error_code ec;
  if (_ownsDataDir) fs::remove_all(_dataDir, ec);
  fs::remove_all(_assetsDir, ec);
}

// Every shipped asset folder linked, but prefabs/ copied (and patched) and the
// scene rewritten with the probes.
std::string CaseFlowGame::MakeAssets(const CaseFlowOptions& options) {
  fs::path dir = FreshFolder("assets");
  fs::path shipped = JIKENBO_ASSETS;
  for (const auto& entry : fs::directory_iterator(shipped)) {
    std::string name = entry.path().filename().string();
    if (name == "scenes" || name == "prefabs") continue;
    fs::create_directory_symlink(entry.path(), dir / name);
  }
  fs::copy(shipped / "prefabs", dir / "prefabs", fs::copy_options::recursive);
  for (const auto& f : options.fields) {
    nlohmann::json prefab = ReadJson(dir / f.prefab);
    prefab["components"][0][f.field] = f.value;
    WriteJson(dir / f.prefab, prefab);
  }
  nlohmann::json scene = ReadJson(shipped / "scenes" / "case.json");
  for (const char* name : {"PlayLayer", "StageSelectLayer"})
    EXPECT_TRUE(ReplaceLayerInclude(scene, name, Probe(name))) << name;
  if (options.scene) options.scene(scene);
  fs::create_directories(dir / "scenes");
  WriteJson(dir / "scenes" / "case.json", scene);
  return dir.string();
}

GameManager& CaseFlowGame::gm() { return *GameManager::Instance(); }
Status& CaseFlowGame::platform() { return RemoteDataManager::GetStatus(); }

void CaseFlowGame::Enter(const std::string& layer, int stage, int section) {
  gm().SelectStageNumber = stage;
  gm().SelectStageName = std::to_string(stage);
  gm().CurrentSection = section;
  LayerManager::Instance()->SetLayer(layer);
  _harness->Advance(0.2f);
}

bool CaseFlowGame::Tap(const std::string& path) {
  bool ok = _harness->Tap("Canvas/Layers/" + Layer() + "/" + path);
  EXPECT_TRUE(ok) << _harness->lastError();
  _harness->Advance(0.3f);
  return ok;
}

std::string CaseFlowGame::Layer() { return LayerManager::Instance()->LayerNanme(); }

bool CaseFlowGame::Active(const std::string& path) {
  eng::GameObject* o = _harness->Find("Canvas/" + path);
  return o && o->activeInHierarchy();
}

std::string CaseFlowGame::TextAt(const std::string& path) {
  eng::GameObject* o = _harness->Find("Canvas/" + path);
  auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
  EXPECT_NE(t, nullptr) << path;
  return t ? t->text() : "";
}

bool CaseFlowGame::DialogShown(const std::string& name) { return UIManager::Instance()->IsDialogShown(name); }

void CaseFlowGame::CloseClassDialog() {
  if (!DialogShown("ClassDialog")) return;
  _harness->Advance(0.6f);
  EXPECT_TRUE(_harness->Tap("Canvas/Dialogs/ClassDialog/btn_close")) << _harness->lastError();
  _harness->Advance(0.6f);
}

std::vector<std::string> CaseFlowGame::Events(const std::string& service) {
  std::vector<std::string> names;
  for (const auto& e : eng::EventLog::Read(_dataDir + "/" + eng::EventLog::kFileName))
    if (e.service == service) names.push_back(e.name);
  return names;
}

std::string CaseFlowGame::SaveFile() {
  std::ifstream in(_dataDir + "/save.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int32_t CaseFlowGame::CaseStatus(int stage) { return gm().GetLevelSaveData(stage).status; }
int32_t CaseFlowGame::ClearLevel(int stage) { return gm().GetLevelSaveData(stage).clearLevel; }

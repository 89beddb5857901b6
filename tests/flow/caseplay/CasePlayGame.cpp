#include "CasePlayGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "content/RemoteDataManager.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/GameScriptHooks.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "modes/case/PlayLayer.h"

namespace fs = std::filesystem;

std::string CasePlayTempFolder(const std::string& kind) {
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() /
                 ("jikenbo_caseplay_" + kind + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

namespace {
nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}
void WriteJson(const fs::path& path, const nlohmann::json& j) { std::ofstream(path) << j.dump(1); }
}  // namespace

CasePlayGame::CasePlayGame(CasePlayOptions options) {
  RemoteDataManager::Reset();
  RemoteDataManager::SetUrlOverride(
      options.content.empty() ? "" : "file://" + std::string(JIKENBO_FIXTURES) + "/caseplay/content/" + options.content);
  _dataDir = options.dataDir;
  if (_dataDir.empty()) {
    _dataDir = CasePlayTempFolder("data");
    _ownsDataDir = true;
  }
  _assetsDir = MakeAssets(options);
  eng::AppConfig c;
  c.assetsDir = _assetsDir;
  c.dataDir = _dataDir;
  c.headless = true;
  c.seed = 1;
  c.windowWidth = options.windowWidth;
  c.windowHeight = options.windowHeight;
  _harness = std::make_unique<eng::Harness>(c);
  RegisterGameComponents(_registry);
  _loaded = _harness->LoadScene(options.scene, _registry) &&
            _harness->AdvanceUntil([] { return GameManager::Exists() && GameManager::Instance()->LoadDone; }, 5);
  _harness->AdvanceUntil([this] { return Layer() == "TopLayer"; }, 5);
  _harness->Advance(0.5f);
}

CasePlayGame::~CasePlayGame() {
  _harness.reset();
  RemoteDataManager::Reset();
  RemoteDataManager::SetUrlOverride("");
  std::error_code ec;
  if (_ownsDataDir) fs::remove_all(_dataDir, ec);
  fs::remove_all(_assetsDir, ec);
}

// The shipped folders linked, prefabs and scenes copied so a test may change them,
// and the fixture scene variants beside the shipped scene.
std::string CasePlayGame::MakeAssets(const CasePlayOptions& options) {
  fs::path dir = CasePlayTempFolder("assets");
  fs::path shipped = JIKENBO_ASSETS;
  for (const auto& entry : fs::directory_iterator(shipped)) {
    std::string name = entry.path().filename().string();
    if (name == "scenes" || name == "prefabs") continue;
    fs::create_directory_symlink(entry.path(), dir / name);
  }
  fs::copy(shipped / "prefabs", dir / "prefabs", fs::copy_options::recursive);
  fs::copy(shipped / "scenes", dir / "scenes", fs::copy_options::recursive);
  for (const auto& entry : fs::directory_iterator(fs::path(JIKENBO_FIXTURES) / "caseplay" / "scenes"))
    fs::copy_file(entry.path(), dir / "scenes" / entry.path().filename(), fs::copy_options::overwrite_existing);
  for (auto& [file, edit] : options.prefabs) {
    nlohmann::json prefab = ReadJson(dir / file);
    edit(prefab);
    WriteJson(dir / file, prefab);
  }
  if (options.sceneEdit) {
    nlohmann::json scene = ReadJson(dir / "scenes" / "case.json");
    options.sceneEdit(scene);
    WriteJson(dir / "scenes" / "case.json", scene);
  }
  return dir.string();
}

GameManager& CasePlayGame::gm() { return *GameManager::Instance(); }

PlayLayer& CasePlayGame::play() {
  auto* p = dynamic_cast<PlayLayer*>(LayerManager::Instance()->GetLayer("PlayLayer"));
  EXPECT_NE(p, nullptr);
  return *p;
}

std::string CasePlayGame::Layer() { return LayerManager::Exists() ? LayerManager::Instance()->LayerNanme() : ""; }
std::string CasePlayGame::Previous() { return LayerManager::Instance()->PrevLayerName(); }

eng::GameObject* CasePlayGame::Find(const std::string& path) { return _harness->Find("Canvas/" + path); }

bool CasePlayGame::Active(const std::string& path) {
  eng::GameObject* o = Find(path);
  return o && o->activeInHierarchy();
}

std::string CasePlayGame::TextAt(const std::string& path) {
  eng::GameObject* o = Find(path);
  auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
  EXPECT_NE(t, nullptr) << path;
  return t ? t->text() : "";
}

bool CasePlayGame::DialogShown(const std::string& name) { return UIManager::Instance()->IsDialogShown(name); }

bool CasePlayGame::Tap(const std::string& path, float seconds) {
  bool ok = _harness->Tap("Canvas/" + path);
  EXPECT_TRUE(ok) << _harness->lastError();
  _harness->Advance(seconds);
  return ok;
}

bool CasePlayGame::OpenList() {
  if (!Tap("Layers/TopLayer/btn_list")) return false;
  return _harness->AdvanceUntil([this] { return Layer() == "StageSelectLayer"; }, 3);
}

bool CasePlayGame::EnterCase(int index) {
  if (!Tap("Layers/StageSelectLayer/ScrollView/Viewport/Content/" + std::to_string(index) + "/Button", 0.1f))
    return false;
  return _harness->AdvanceUntil([this] { return Layer() == "PlayLayer"; }, 3);
}

bool CasePlayGame::CloseQuestion() {
  if (!_harness->AdvanceUntil([this] { return DialogShown("QuestionDialog"); }, 8)) return false;
  _harness->Advance(0.6f);  // the dialog slides in
  if (!Tap("Dialogs/QuestionDialog/btn_close", 0.7f)) return false;
  return gm().isPlaying;
}

bool CasePlayGame::TapPicture(eng::Vec2 pixel) {
  auto canvas = MakeGameScriptHooks().picturePixelToCanvas(pixel);
  EXPECT_TRUE(canvas.has_value()) << "the current screen shows no picture";
  if (!canvas) return false;
  _harness->TapAtCanvas(*canvas);
  return true;
}

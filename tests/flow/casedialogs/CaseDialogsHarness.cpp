#include "CaseDialogsHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/RemoteDataManager.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/net/FakeTransport.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/EventLog.h"
#include "engine/storage/Files.h"
#include "engine/ui/Text.h"
#include "progress/SaveManager.h"

namespace fs = std::filesystem;

namespace {

const char* kContentUrl = "https://content.test/jikenbo/case.json";

std::string FreshFolder(const std::string& kind) {
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() /
                 ("jikenbo_casedialogs_" + kind + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces, anywhere in the tree, the include of `include`.
bool ReplaceInclude(nlohmann::json& node, const std::string& include, const nlohmann::json& replacement) {
  if (node.is_object()) {
    if (node.contains("include") && node["include"] == include) {
      node = replacement;
      return true;
    }
    for (auto& [key, value] : node.items())
      if (ReplaceInclude(value, include, replacement)) return true;
  } else if (node.is_array()) {
    for (auto& value : node)
      if (ReplaceInclude(value, include, replacement)) return true;
  }
  return false;
}

}  // namespace

DialogsGame::DialogsGame(DialogsGameOptions options) {
  RemoteDataManager::Reset();
  RemoteDataManager::SetUrlOverride(kContentUrl);
  _dataDir = options.dataDir;
  if (_dataDir.empty()) {
    _dataDir = FreshDataDir();
    _ownsDataDir = true;
  }
  std::string scene = "scenes/case.json";
  _assetsDir = JIKENBO_ASSETS;
  if (!options.replacedIncludes.empty()) scene = MakeSceneVariant(options);

  eng::AppConfig c;
  c.assetsDir = _assetsDir;
  c.dataDir = _dataDir;
  c.headless = true;
  c.seed = options.seed;
  _harness = std::make_unique<eng::Harness>(c);
  // The document comes from a scripted host in virtual time, so it is there at the
  // first poll however busy the machine is.
  auto host = std::make_unique<eng::FakeTransport>();
  host->Respond(kContentUrl, 200, ReadText(std::string(JIKENBO_FIXTURES) + "/casedialogs/content/" + options.content));
  _harness->app().SetHttpTransport(std::move(host));
  RegisterGameComponents(_registry);
  _loaded = _harness->LoadScene(scene, _registry) &&
            _harness->AdvanceUntil([] { return GameManager::Exists() && GameManager::Instance()->LoadDone; }, 5);
}

DialogsGame::~DialogsGame() {
  _harness.reset();
  RemoteDataManager::Reset();
  RemoteDataManager::SetUrlOverride("");
  std::error_code ec;
  if (_ownsDataDir) fs::remove_all(_dataDir, ec);
  if (_assetsDir != JIKENBO_ASSETS) fs::remove_all(_assetsDir, ec);
}

// A folder that links every shipped asset folder but scenes/, whose case.json has
// the named includes replaced by fixture objects.
std::string DialogsGame::MakeSceneVariant(const DialogsGameOptions& options) {
  _assetsDir = FreshFolder("assets");
  for (const auto& entry : fs::directory_iterator(JIKENBO_ASSETS))
    if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), fs::path(_assetsDir) / entry.path().filename());
  fs::create_directories(fs::path(_assetsDir) / "scenes");
  nlohmann::json scene = nlohmann::json::parse(ReadText(std::string(JIKENBO_ASSETS) + "/scenes/case.json"));
  for (const auto& [include, file] : options.replacedIncludes) {
    nlohmann::json replacement = nlohmann::json::parse(ReadText(std::string(JIKENBO_FIXTURES) + "/casedialogs/" + file));
    EXPECT_TRUE(ReplaceInclude(scene, include, replacement)) << include;
  }
  std::ofstream(fs::path(_assetsDir) / "scenes" / "case.json") << scene.dump(1);
  return "scenes/case.json";
}

std::string DialogsGame::FreshDataDir() { return FreshFolder("data"); }

GameManager& DialogsGame::gm() { return *GameManager::Instance(); }
Status& DialogsGame::platform() { return RemoteDataManager::GetStatus(); }
Status& DialogsGame::status() { return RemoteDataManager::GetRemoteData().Status; }

void DialogsGame::Open(const std::string& dialog, int stage, int section) {
  gm().SelectStageNumber = stage;
  gm().SelectStageName = std::to_string(stage);
  gm().CurrentSection = section;
  Open(dialog);
}

void DialogsGame::Open(const std::string& dialog) {
  gm().isPlaying = false;
  UIManager::Instance()->ShowDialog(dialog);
  _harness->Advance(0.6f);
}

bool DialogsGame::Shown(const std::string& dialog) { return UIManager::Instance()->IsDialogShown(dialog); }

bool DialogsGame::Tap(const std::string& path) {
  bool ok = _harness->Tap("Canvas/Dialogs/" + path);
  EXPECT_TRUE(ok) << _harness->lastError();
  _harness->Step();
  return ok;
}

bool DialogsGame::Active(const std::string& path) {
  eng::GameObject* o = _harness->Find("Canvas/Dialogs/" + path);
  return o && o->activeInHierarchy();
}

std::string DialogsGame::TextAt(const std::string& path) {
  eng::GameObject* o = _harness->Find("Canvas/Dialogs/" + path);
  auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
  EXPECT_NE(t, nullptr) << path;
  return t ? t->text() : "";
}

std::string DialogsGame::Hints(int stage) { return gm().GetLevelSaveData(stage).hints; }

std::vector<std::string> DialogsGame::Events() {
  std::vector<std::string> names;
  for (const auto& e : eng::EventLog::Read(_dataDir + "/" + eng::EventLog::kFileName)) names.push_back(e.name);
  return names;
}

bool DialogsGame::CloseFullscreenAd() {
  for (const char* name : {"AdRewarded", "AdInterstitial"}) {
    eng::GameObject* ad = _harness->app().scene().Find(name);
    eng::GameObject* close = ad ? ad->FindByName("btn_ad_close") : nullptr;
    if (!close) continue;
    bool ok = _harness->Tap(close->Path());
    _harness->Step();
    return ok;
  }
  return false;
}

std::string DialogsGame::SaveFile() { return ReadText(_dataDir + "/" + SaveManager::kFileName); }

#include "TrapsGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ads/AdsComponents.h"
#include "ads/RectangleManager.h"
#include "ads/TrapComponents.h"
#include "ads/TrapRectangleManager.h"
#include "content/RemoteDataManager.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/EventLog.h"
#include "tracking/TrackingComponents.h"

namespace fs = std::filesystem;

namespace {

// Every ad fills after half a second, so a test knows when a view holds an ad.
constexpr const char* kSimulation = R"({
  "platform": "ANDROID", "unitsPerPoint": 2, "rewardedCountdownSeconds": 5,
  "mediation": { "initLatency": 0.5,
    "interstitial": { "latency": 0.5, "fillRate": 1 }, "rewarded": { "latency": 0.5, "fillRate": 1 },
    "banner": { "latency": 0.5, "fillRate": 1 } },
  "admob": { "rectangle": { "latency": 0.5, "fillRate": 1 } },
  "adg": { "rectangle": { "latency": 0.5, "fillRate": 1 } },
  "pangle": { "expressBanner": { "latency": 0.5, "fillRate": 1 } },
  "firebase": { "dependencyCheckLatency": 0.5, "dependencyStatus": "Available" },
  "adjust": { "callbackLatency": 0.5 } })";

bool Mentions(const nlohmann::json& node, const std::string& text) { return node.dump().find(text) != std::string::npos; }

}  // namespace

std::string TrapsGame::FreshFolder(const std::string& kind) {
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() /
                 ("jikenbo_traps_" + kind + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

std::string TrapsGame::ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TrapsGame::TrapsGame(TrapsGameOptions options) {
  RemoteDataManager::Reset();
  RemoteDataManager::SetUrlOverride("file://" + std::string(JIKENBO_FIXTURES) + "/traps/content/" + options.content);
  _dataDir = options.dataDir;
  if (_dataDir.empty()) {
    _dataDir = FreshFolder("data");
    _ownsDataDir = true;
  }
  _assetsDir = MakeAssetsVariant(options);
  eng::AppConfig c;
  c.assetsDir = _assetsDir;
  c.dataDir = _dataDir;
  c.headless = true;
  c.seed = options.seed;
  _harness = std::make_unique<eng::Harness>(c);
  RegisterGameComponents(_registry);
  if (!_registry.Has("MaxAdManager")) RegisterAdsComponents(_registry);
  if (!_registry.Has("TrapRectangleManager")) RegisterTrapComponents(_registry);
  if (!_registry.Has("TenjinManager")) RegisterTrackingComponents(_registry);
  _loaded = _harness->LoadScene("scenes/case.json", _registry);
  if (!options.scene.empty()) {
    _harness->Step();
    return;
  }
  _loaded = _loaded &&
            _harness->AdvanceUntil([] { return GameManager::Exists() && GameManager::Instance()->LoadDone; }, 5);
  // The splash moves on to the title by itself; screens are entered after that.
  _loaded = _loaded && _harness->AdvanceUntil([this] { return Layer() == "TopLayer"; }, 10);
  if (_loaded && options.waitForAds)
    _loaded = _harness->AdvanceUntil(
        [] {
          return TrapRectangleManager::Exists() && TrapRectangleManager::Instance()->isLoaded &&
                 RectangleManager::Exists() && RectangleManager::Instance()->isLoaded;
        },
        10);
}

TrapsGame::~TrapsGame() {
  _harness.reset();
  RemoteDataManager::Reset();
  RemoteDataManager::SetUrlOverride("");
  std::error_code ec;
  if (_ownsDataDir) fs::remove_all(_dataDir, ec);
  fs::remove_all(_assetsDir, ec);
}

// Links every shipped asset but the scene and the ad simulation; the scene gets
// the ad and tracking managers when it does not include them yet.
std::string TrapsGame::MakeAssetsVariant(const TrapsGameOptions& options) {
  std::string dir = FreshFolder("assets");
  fs::path shipped = JIKENBO_ASSETS;
  for (const auto& entry : fs::directory_iterator(shipped)) {
    std::string name = entry.path().filename().string();
    if (name == "scenes" || name == "settings") continue;
    fs::create_directory_symlink(entry.path(), fs::path(dir) / name);
  }
  fs::create_directories(fs::path(dir) / "settings");
  for (const auto& entry : fs::directory_iterator(shipped / "settings"))
    if (entry.path().filename() != "AdSimulation.json")
      fs::create_symlink(entry.path(), fs::path(dir) / "settings" / entry.path().filename());
  std::ofstream(fs::path(dir) / "settings" / "AdSimulation.json") << kSimulation;

  fs::create_directories(fs::path(dir) / "scenes");
  if (!options.scene.empty()) {
    fs::copy_file(fs::path(JIKENBO_FIXTURES) / "traps" / "scenes" / options.scene, fs::path(dir) / "scenes" / "case.json");
    return dir;
  }
  nlohmann::json scene = nlohmann::json::parse(ReadText((shipped / "scenes" / "case.json").string()));
  for (auto& root : scene["objects"]) {
    if (root.value("name", "") != "Managers") continue;
    for (const char* file : {"prefabs/managers_ads.json", "prefabs/managers_tracking.json"})
      if (!Mentions(root, file)) root["children"].push_back({{"include", file}});
  }
  std::ofstream(fs::path(dir) / "scenes" / "case.json") << scene.dump(1);
  return dir;
}

GameManager& TrapsGame::gm() { return *GameManager::Instance(); }
Status& TrapsGame::platform() { return RemoteDataManager::GetStatus(); }

void TrapsGame::Enter(const std::string& layer, int stage, int section) {
  gm().SelectStageNumber = stage;
  gm().SelectStageName = std::to_string(stage);
  gm().CurrentSection = section;
  LayerManager::Instance()->SetLayer(layer);
  _harness->Step();
}

bool TrapsGame::StepUntilReal(const std::function<bool()>& pred, float realSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(realSeconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    _harness->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string TrapsGame::Layer() { return LayerManager::Instance()->LayerNanme(); }

bool TrapsGame::Tap(const std::string& path) {
  bool ok = _harness->Tap(path);
  EXPECT_TRUE(ok) << path << ": " << _harness->lastError();
  _harness->Step();
  return ok;
}

bool TrapsGame::Active(const std::string& path) {
  eng::GameObject* o = _harness->Find(path);
  return o && o->activeInHierarchy();
}

std::vector<std::string> TrapsGame::Events() {
  std::vector<std::string> names;
  for (const auto& e : eng::EventLog::Read(_dataDir + "/" + eng::EventLog::kFileName))
    names.push_back(e.service + ":" + e.name);
  return names;
}

bool TrapsGame::HasEvent(const std::string& serviceAndName) {
  auto events = Events();
  return std::find(events.begin(), events.end(), serviceAndName) != events.end();
}

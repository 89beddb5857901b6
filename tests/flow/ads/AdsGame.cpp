#include "AdsGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/AdsComponents.h"
#include "ads/MaxAdManager.h"
#include "ads/TrapComponents.h"
#include "content/RemoteDataManager.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "engine/audio/AudioService.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/SdkServices.h"
#include "tracking/TrackingComponents.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Write(const fs::path& path, const json& j) { std::ofstream(path) << j.dump(1); }

json* FindNamed(json& node, const std::string& name) {
  if (node.is_object()) {
    if (node.value("name", "") == name) return &node;
    for (auto& [key, value] : node.items())
      if (json* found = FindNamed(value, name)) return found;
  } else if (node.is_array()) {
    for (auto& value : node)
      if (json* found = FindNamed(value, name)) return found;
  }
  return nullptr;
}

void IncludeOnce(json& managers, const std::string& file) {
  json& children = managers["children"];
  for (auto& c : children)
    if (c.value("include", "") == file) return;
  children.push_back({{"include", file}});
}

}  // namespace

AdsGame::AdsGame(AdsGameOptions options) {
  static std::atomic<int> counter{0};
  _root = (fs::temp_directory_path() /
           ("jikenbo_ads_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
              .string();
  fs::remove_all(_root);
  fs::create_directories(_root + "/data");
  std::string assets = MakeAssets(options);

  json doc = json::parse(ReadText(std::string(JIKENBO_FIXTURES) + "/ads/content/answer_video.json"));
  doc["status_android"].merge_patch(options.status);
  Write(_root + "/content.json", doc);
  RemoteDataManager::Reset();
  RemoteDataManager::SetUrlOverride("file://" + _root + "/content.json");

  eng::AppConfig c;
  c.assetsDir = assets;
  c.dataDir = _root + "/data";
  c.headless = true;
  c.seed = options.seed;
  _harness = std::make_unique<eng::Harness>(c);
  RegisterGameComponents(_registry);
  if (!_registry.Has("MaxAdManager")) RegisterAdsComponents(_registry);
  if (!_registry.Has("TrapRectangleManager")) RegisterTrapComponents(_registry);
  if (!_registry.Has("TenjinManager")) RegisterTrackingComponents(_registry);
  _loaded = _harness->LoadScene("scenes/case.json", _registry);
  EXPECT_TRUE(_loaded) << "the scene did not load";
  if (_loaded && options.waitForStart)
    _loaded = _harness->AdvanceUntil(
        [] {
          return GameManager::Exists() && GameManager::Instance()->LoadDone && MaxAdManager::Exists() &&
                 MaxAdManager::Instance()->IsInitialized();
        },
        10);
  EXPECT_TRUE(_loaded) << "no document or no mediation service after 10 s";
}

AdsGame::~AdsGame() {
  _harness.reset();
  RemoteDataManager::Reset();
  RemoteDataManager::SetUrlOverride("");
  std::error_code ec;
  fs::remove_all(_root, ec);
}

// Every shipped asset folder linked, but settings/ (AdSimulation.json patched)
// and scenes/ (the managers included, the GameManager fields set).
std::string AdsGame::MakeAssets(const AdsGameOptions& options) {
  fs::path assets = fs::path(_root) / "assets";
  fs::path shipped = JIKENBO_ASSETS;
  fs::create_directories(assets / "settings");
  fs::create_directories(assets / "scenes");
  for (const auto& entry : fs::directory_iterator(shipped)) {
    std::string name = entry.path().filename().string();
    if (name != "settings" && name != "scenes") fs::create_directory_symlink(entry.path(), assets / name);
  }
  for (const auto& entry : fs::directory_iterator(shipped / "settings"))
    if (entry.path().filename() != "AdSimulation.json")
      fs::create_symlink(entry.path(), assets / "settings" / entry.path().filename());
  json simulation = json::parse(ReadText(shipped / "settings" / "AdSimulation.json"));
  simulation.merge_patch(options.simulation);
  Write(assets / "settings" / "AdSimulation.json", simulation);

  json scene = json::parse(ReadText(shipped / "scenes" / "case.json"));
  json* managers = FindNamed(scene, "Managers");
  EXPECT_NE(managers, nullptr);
  if (managers) {
    IncludeOnce(*managers, "prefabs/managers_ads.json");
    IncludeOnce(*managers, "prefabs/managers_tracking.json");
  }
  if (json* gmObject = FindNamed(scene, "GameManager"))
    for (auto& component : (*gmObject)["components"])
      if (component.value("type", "") == "GameManager") component.merge_patch(options.gameManagerFields);
  Write(assets / "scenes" / "case.json", scene);
  return assets.string();
}

GameManager& AdsGame::gm() { return *GameManager::Instance(); }
Status& AdsGame::status() { return RemoteDataManager::GetStatus(); }
eng::IAdMediation& AdsGame::mediation() { return app().sdk().mediation(); }
double AdsGame::Now() { return app().scheduler().now(); }

int AdsGame::CountLog(const std::string& text) const {
  int n = 0;
  for (const auto& line : _harness->logLines()) n += line.find(text) != std::string::npos;
  return n;
}

int AdsGame::CountLine(const std::string& line) const {
  const auto& lines = _harness->logLines();
  return int(std::count(lines.begin(), lines.end(), line));
}

std::vector<double> AdsGame::TimesOfLine(const std::string& line, float seconds) {
  std::vector<double> times;
  int seen = CountLine(line);
  for (int frames = int(seconds * 60 + 0.5f); frames > 0; --frames) {
    _harness->Step();
    for (int n = CountLine(line); seen < n; ++seen) times.push_back(Now());
  }
  return times;
}

std::vector<std::string> AdsGame::AudioHistory() { return app().audio().History(); }

bool AdsGame::CloseFullscreenAd() {
  for (const char* name : {"AdRewarded", "AdInterstitial"}) {
    eng::GameObject* ad = app().scene().Find(name);
    if (!ad) continue;
    eng::GameObject* close = ad->FindByName("btn_ad_close");
    if (!close) return false;
    bool ok = _harness->Tap(close->Path());
    _harness->Step();
    return ok;
  }
  return false;
}

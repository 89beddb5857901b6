/*
 * Sets up a headless game whose ads fill on a known schedule. The constructor builds a private
 * asset folder, launches the game on it with a fixture document, loads the scene and then steps
 * through the splash until the ad rectangles are loaded. The outcome gathers in `_loaded`, and the
 * remaining methods assume that start-up has run. They drive the game frame by frame and read back
 * its events.
 */
#include "TrapsGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "ads/RectangleManager.h"
#include "ads/TrapRectangleManager.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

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

// Searches the whole subtree as text, so an include nested at any depth counts.
bool Mentions(const nlohmann::json& node, const std::string& text) { return node.dump().find(text) != std::string::npos; }

}  // namespace

std::string TrapsGame::FreshFolder(const std::string& kind) { return FreshTempFolder("jikenbo_traps_" + kind + "_"); }

// The leading `::` picks the free function; without it the method would call itself without end.
std::string TrapsGame::ReadText(const std::string& path) { return ::ReadText(path); }

TrapsGame::TrapsGame(TrapsGameOptions options) : HeadlessGame("", kOneFrame) {
  UseDataDir(options.dataDir, "jikenbo_traps_data_");
  std::string assets = MakeAssetsVariant(options);
  Launch(FixtureUrl("traps/content/" + options.content), Config(assets, options.seed));
  // The scene can hold ad and tracking components, so they are registered before it loads.
  RegisterAdAndTrackingComponents();
  _loaded = LoadScene();
  if (!options.scene.empty()) {
    h().Step();
    return;
  }
  // From here each wait runs only if `_loaded` still holds, so a failed load does not use up the
  // later time limits.
  _loaded = _loaded && WaitForGame(5);
  // The splash moves on to the title by itself; screens are entered after that.
  _loaded = _loaded && WaitForLayer("TopLayer", 10);
  if (_loaded && options.waitForAds)
    _loaded = h().AdvanceUntil(
        [] {
          return TrapRectangleManager::Exists() && TrapRectangleManager::Instance()->isLoaded &&
                 RectangleManager::Exists() && RectangleManager::Instance()->isLoaded;
        },
        10);
}

// Links every shipped asset but the scene and the ad simulation; the scene gets
// the ad and tracking managers when it does not include them yet.
std::string TrapsGame::MakeAssetsVariant(const TrapsGameOptions& options) {
  fs::path dir = FreshFolder("assets");
  RemoveAtEnd(dir.string());
  fs::path shipped = JIKENBO_ASSETS;
  LinkShippedAssets(dir, {"scenes", "settings"});
  LinkShippedSettings(dir, "AdSimulation.json");
  std::ofstream(dir / "settings" / "AdSimulation.json") << kSimulation;

  fs::create_directories(dir / "scenes");
  if (!options.scene.empty()) {
    // The fixture takes the shipped scene's file name and is copied unchanged, so no managers are
    // added to it.
    fs::copy_file(fs::path(JIKENBO_FIXTURES) / "traps" / "scenes" / options.scene, dir / "scenes" / "case.json");
    return dir.string();
  }
  nlohmann::json scene = ReadJsonFile(shipped / "scenes" / "case.json");
  for (auto& root : scene["objects"]) {
    if (root.value("name", "") != "Managers") continue;
    // Each include is tested separately: a root that already mentions managers_ads.json gets only
    // the tracking one. A root without "children" gets a new array from push_back.
    for (const char* file : {"prefabs/managers_ads.json", "prefabs/managers_tracking.json"})
      if (!Mentions(root, file)) root["children"].push_back({{"include", file}});
  }
  WriteJsonFile(dir / "scenes" / "case.json", scene);
  return dir.string();
}

void TrapsGame::Enter(const std::string& layer, int stage, int section) {
  Select(stage, section);
  SetLayer(layer);
  h().Step();
}

// `pred` is tested before the clock and before any frame, so a condition that already holds
// returns true without stepping, even with a limit of 0.
bool TrapsGame::StepUntilReal(const std::function<bool()>& pred, float realSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(realSeconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    h().Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::vector<std::string> TrapsGame::Events() { return EventKeys(); }

// Needs the full "service:name" text to be equal; part of a name does not match.
bool TrapsGame::HasEvent(const std::string& serviceAndName) {
  auto events = Events();
  return std::find(events.begin(), events.end(), serviceAndName) != events.end();
}

/*
 * Builds a throwaway game for ad tests: a temporary folder with patched content, settings and
 * scene, launched headless. The constructor prepares the files, launches, registers the
 * components, loads the scene and, if asked, waits until the game and the ad service are ready.
 * The remaining methods read the log, the clock and the services of that running game.
 */
#include "AdsGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ads/MaxAdManager.h"
#include "core/GameManager.h"
#include "engine/audio/AudioService.h"
#include "engine/sdk/SdkServices.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A scene that already includes the file stays unchanged, so its managers are not created twice.
void IncludeOnce(json& managers, const std::string& file) {
  json& children = managers["children"];
  for (auto& c : children)
    if (c.value("include", "") == file) return;
  children.push_back({{"include", file}});
}

}  // namespace

AdsGame::AdsGame(AdsGameOptions options) : HeadlessGame("", kOneFrame) {
  _root = FreshTempFolder("jikenbo_ads_");
  RemoveAtEnd(_root);
  fs::create_directories(_root + "/data");
  UseDataDir(_root + "/data", "");
  std::string assets = MakeAssets(options);

  json doc = json::parse(ReadFixture("ads/content/answer_video.json"));
  // A merge patch replaces the members it names, merges nested objects and removes members given
  // as null; the rest of the fixture stays.
  doc["status_android"].merge_patch(options.status);
  WriteJsonFile(_root + "/content.json", doc);

  Launch("file://" + _root + "/content.json", Config(assets, options.seed));
  // Registration comes before the scene load, because the included prefabs need these component
  // types.
  RegisterAdAndTrackingComponents();
  _loaded = LoadScene();
  EXPECT_TRUE(_loaded) << "the scene did not load";
  // Without waitForStart the constructor returns right after the load, and the test steps through
  // the start itself.
  if (_loaded && options.waitForStart)
    _loaded = h().AdvanceUntil(
        [] {
          // Exists is asked before Instance, since the managers may not be awake in the first
          // frames.
          return GameManager::Exists() && GameManager::Instance()->LoadDone && MaxAdManager::Exists() &&
                 MaxAdManager::Instance()->IsInitialized();
        },
        10);
  EXPECT_TRUE(_loaded) << "no document or no mediation service after 10 s";
}

// Every shipped asset folder linked, but settings/ (AdSimulation.json patched)
// and scenes/ (the managers included, the GameManager fields set).
std::string AdsGame::MakeAssets(const AdsGameOptions& options) {
  fs::path assets = fs::path(_root) / "assets";
  fs::path shipped = JIKENBO_ASSETS;
  fs::create_directories(assets / "scenes");
  // These two folders are left out because files in them are rewritten below; through a link the
  // writes would reach the shipped assets.
  LinkShippedAssets(assets, {"settings", "scenes"});
  LinkShippedSettings(assets, "AdSimulation.json");
  json simulation = ReadJsonFile(shipped / "settings" / "AdSimulation.json");
  simulation.merge_patch(options.simulation);
  WriteJsonFile(assets / "settings" / "AdSimulation.json", simulation);

  json scene = ReadJsonFile(shipped / "scenes" / "case.json");
  json* managers = FindNamed(scene, "Managers");
  EXPECT_NE(managers, nullptr);
  if (managers) {
    IncludeOnce(*managers, "prefabs/managers_ads.json");
    IncludeOnce(*managers, "prefabs/managers_tracking.json");
  }
  if (json* gmObject = FindNamed(scene, "GameManager"))
    for (auto& component : (*gmObject)["components"])
      if (component.value("type", "") == "GameManager") component.merge_patch(options.gameManagerFields);
  WriteJsonFile(assets / "scenes" / "case.json", scene);
  return assets.string();
}

eng::IAdMediation& AdsGame::mediation() { return app().sdk().mediation(); }
double AdsGame::Now() { return app().scheduler().now(); }

// Counts the lines that contain the text, each once however often it occurs there; CountLine wants
// the whole line to be equal.
int AdsGame::CountLog(const std::string& text) const {
  int n = 0;
  for (const auto& line : h().logLines()) n += line.find(text) != std::string::npos;
  return n;
}

int AdsGame::CountLine(const std::string& line) const {
  const auto& lines = h().logLines();
  return int(std::count(lines.begin(), lines.end(), line));
}

// Steps the game and notes the time of each new copy of the line. Copies logged before the call
// are not counted, and two in one frame give the same time twice.
std::vector<double> AdsGame::TimesOfLine(const std::string& line, float seconds) {
  std::vector<double> times;
  int seen = CountLine(line);
  // Takes 60 steps per second, rounded to the nearest: 0.33 s is 19.8 and gives 20 steps.
  for (int frames = int(seconds * 60 + 0.5f); frames > 0; --frames) {
    h().Step();
    for (int n = CountLine(line); seen < n; ++seen) times.push_back(Now());
  }
  return times;
}

std::vector<std::string> AdsGame::AudioHistory() { return app().audio().History(); }

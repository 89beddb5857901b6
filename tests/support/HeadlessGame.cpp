/*
 * Starts the game without a window and drives it through eng::Harness, in virtual time. A derived
 * game picks the data folder, builds the settings with Config, calls Launch and then LoadScene;
 * the harness does not exist before Launch, so the calls that reach through it must come later.
 * The looks ask the game's singletons or find objects by path, and the waits step the harness
 * until such a look holds. RemoteDataManager keeps static state, which is reset both at launch and
 * at the end.
 */
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdsComponents.h"
#include "ads/TrapComponents.h"
#include "content/RemoteDataManager.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/net/FakeTransport.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/EventLog.h"
#include "engine/ui/Text.h"
#include "progress/SaveManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"
#include "tracking/TrackingComponents.h"

HeadlessGame::HeadlessGame(std::string rootPath, float tapSeconds)
    : _rootPath(std::move(rootPath)), _tapSeconds(tapSeconds) {}

HeadlessGame::~HeadlessGame() {
  // The game stops first, while the content state it reads and its data folder are still there.
  // The error_code form of remove_all keeps a failed removal from throwing out of the destructor.
  _harness.reset();
  RemoteDataManager::Reset();
  RemoteDataManager::SetUrlOverride("");
  std::error_code ec;
  for (const auto& folder : _removeAtEnd) std::filesystem::remove_all(folder, ec);
}

// Call this before Config, which copies _dataDir into the settings. A folder the caller names is
// kept at the end; only a fresh one is put down for removal.
void HeadlessGame::UseDataDir(const std::string& dir, const std::string& freshPrefix) {
  _dataDir = dir;
  if (!_dataDir.empty()) return;
  _dataDir = FreshTempFolder(freshPrefix);
  RemoveAtEnd(_dataDir);
}

void HeadlessGame::RemoveAtEnd(const std::string& folder) { _removeAtEnd.push_back(folder); }

eng::AppConfig HeadlessGame::Config(const std::string& assetsDir, uint32_t seed) const {
  eng::AppConfig c;
  c.assetsDir = assetsDir;
  c.dataDir = _dataDir;
  c.seed = seed;
  return c;
}

std::string HeadlessGame::FixtureUrl(const std::string& name) { return "file://" + std::string(JIKENBO_FIXTURES) + "/" + name; }

void HeadlessGame::Launch(const std::string& contentUrl, eng::AppConfig config) {
  // Static state from an earlier game in the same process is dropped, and the address is set
  // before the harness exists, so that nothing the app starts can see the old one.
  RemoteDataManager::Reset();
  RemoteDataManager::SetUrlOverride(contentUrl);
  config.headless = true;
  _harness = std::make_unique<eng::Harness>(config);
  RegisterGameComponents(_registry);
}

eng::FakeTransport& HeadlessGame::UseScriptedHost() {
  auto host = std::make_unique<eng::FakeTransport>();
  // The reference is taken before ownership moves to the app. It is good only while the app keeps
  // this transport, so not after the next Launch.
  eng::FakeTransport& ref = *host;
  _harness->app().SetHttpTransport(std::move(host));
  return ref;
}

void HeadlessGame::RegisterAdAndTrackingComponents() {
  // One name stands for its whole group. The checks let this be called twice, or after a game has
  // registered its own version of that component.
  if (!_registry.Has("MaxAdManager")) RegisterAdsComponents(_registry);
  if (!_registry.Has("TrapRectangleManager")) RegisterTrapComponents(_registry);
  if (!_registry.Has("TenjinManager")) RegisterTrackingComponents(_registry);
}

bool HeadlessGame::LoadScene(const std::string& scene) { return _harness->LoadScene(scene, _registry); }

bool HeadlessGame::WaitForGame(float seconds) {
  // Exists comes first because the wait begins before the scene's objects have necessarily woken.
  return _harness->AdvanceUntil([] { return GameManager::Exists() && GameManager::Instance()->LoadDone; }, seconds);
}

bool HeadlessGame::WaitForLayer(const std::string& layer, float seconds) {
  return _harness->AdvanceUntil([this, &layer] { return Layer() == layer; }, seconds);
}

bool HeadlessGame::WaitForDialog(const std::string& dialog, float seconds) {
  return _harness->AdvanceUntil([this, &dialog] { return DialogShown(dialog); }, seconds);
}

// Dereferenced without a check, so use it once WaitForGame has returned true.
GameManager& HeadlessGame::gm() { return *GameManager::Instance(); }
Status& HeadlessGame::platform() { return RemoteDataManager::GetStatus(); }

std::string HeadlessGame::Layer() { return LayerManager::Exists() ? LayerManager::Instance()->LayerNanme() : ""; }
std::string HeadlessGame::Previous() { return LayerManager::Exists() ? LayerManager::Instance()->PrevLayerName() : ""; }

bool HeadlessGame::DialogShown(const std::string& name) { return UIManager::Instance()->IsDialogShown(name); }

eng::GameObject* HeadlessGame::Find(const std::string& path) { return _harness->Find(_rootPath + path); }

bool HeadlessGame::Active(const std::string& path) {
  eng::GameObject* o = Find(path);
  return o && o->activeInHierarchy();
}

std::string HeadlessGame::TextAt(const std::string& path) {
  eng::GameObject* o = Find(path);
  auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
  // The expectation is not fatal: the test is marked as failed, goes on, and gets "" here.
  EXPECT_NE(t, nullptr) << path;
  return t ? t->text() : "";
}

bool HeadlessGame::Tap(const std::string& path, float seconds) {
  bool ok = _harness->Tap(_rootPath + path);
  EXPECT_TRUE(ok) << _rootPath + path << ": " << _harness->lastError();
  // kOneFrame is a marker that is passed along and not computed, so the exact float comparison
  // holds: -1 steps one frame, while 0.5 advances half a second. Time passes even when the tap
  // failed.
  if (seconds == kOneFrame)
    _harness->Step();
  else
    _harness->Advance(seconds);
  return ok;
}

bool HeadlessGame::CloseFullscreenAd() {
  // The ads are looked up by name in the whole scene, not below _rootPath, and the rewarded one is
  // tried first. An ad without a close control is passed over.
  for (const char* name : {"AdRewarded", "AdInterstitial"}) {
    eng::GameObject* ad = _harness->app().scene().Find(name);
    eng::GameObject* close = ad ? ad->FindByName("btn_ad_close") : nullptr;
    if (!close) continue;
    // Path() is already the full path, so this goes straight to the harness; the class's own Tap
    // would put _rootPath before it.
    bool ok = _harness->Tap(close->Path());
    _harness->Step();
    return ok;
  }
  return false;
}

std::string HeadlessGame::SaveFile() { return ReadText(_dataDir + "/" + SaveManager::kFileName); }

void HeadlessGame::Select(int stage, int section) {
  gm().SelectStageNumber = stage;
  gm().SelectStageName = std::to_string(stage);
  gm().CurrentSection = section;
}

void HeadlessGame::SetLayer(const std::string& layer) { LayerManager::Instance()->SetLayer(layer); }

std::vector<std::string> HeadlessGame::EventNames(const std::string& service) {
  std::vector<std::string> names;
  // The log is read again from disk at each call, so the result includes events from earlier runs
  // on the same data folder.
  for (const auto& e : eng::EventLog::Read(_dataDir + "/" + eng::EventLog::kFileName))
    if (service.empty() || e.service == service) names.push_back(e.name);
  return names;
}

std::vector<std::string> HeadlessGame::EventKeys() {
  std::vector<std::string> keys;
  for (const auto& e : eng::EventLog::Read(_dataDir + "/" + eng::EventLog::kFileName))
    keys.push_back(e.service + ":" + e.name);
  return keys;
}

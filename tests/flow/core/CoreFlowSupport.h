// A headless game on the shipped scene with a scripted content host.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/RemoteDataManager.h"
#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/GameScriptHooks.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/net/FakeTransport.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/testing/Harness.h"

inline constexpr const char* kContentUrl = "http://content.test/case.json";

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(JIKENBO_FIXTURES) + "/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct CoreGame {
  std::string dataDir;
  std::unique_ptr<eng::Harness> harness;
  eng::FakeTransport* host = nullptr;
  eng::ComponentRegistry registry;

  // A fresh data folder unless `keepData` names one from an earlier run.
  explicit CoreGame(const std::string& name, bool keepData = false, bool offline = false) {
    dataDir = (std::filesystem::temp_directory_path() / ("jikenbo_core_" + name)).string();
    if (!keepData) std::filesystem::remove_all(dataDir);
    RemoteDataManager::Reset();
    RemoteDataManager::SetUrlOverride(kContentUrl);
    eng::AppConfig c;
    c.assetsDir = JIKENBO_ASSETS;
    c.dataDir = dataDir;
    c.headless = true;
    c.windowWidth = 750;
    c.windowHeight = 1334;
    c.seed = 7;
    c.offline = offline;
    harness = std::make_unique<eng::Harness>(c);
    auto transport = std::make_unique<eng::FakeTransport>();
    host = transport.get();
    harness->app().SetHttpTransport(std::move(transport));
    RegisterGameComponents(registry);
  }
  ~CoreGame() {
    harness.reset();
    RemoteDataManager::SetUrlOverride("");
    RemoteDataManager::Reset();
  }
  bool Start() {
    if (!harness->LoadScene("scenes/case.json", registry)) return false;
    harness->Step();
    return true;
  }
  GameManager& gm() { return *GameManager::Instance(); }
  std::string layer() { return LayerManager::Instance()->LayerNanme(); }
  // Shown as a player sees it: slid in and not hidden since.
  bool dialog(const std::string& name) { return MakeGameScriptHooks().dialogShown(name); }
  float now() { return harness->app().clock().time(); }
};

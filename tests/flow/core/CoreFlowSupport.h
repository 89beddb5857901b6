// A headless game on the shipped scene with a scripted content host.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/GameScriptHooks.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/net/FakeTransport.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TextFiles.h"

inline constexpr const char* kContentUrl = "http://content.test/case.json";

struct CoreGame : HeadlessGame {
  // The data folder, the harness and the scripted host, as plain fields.
  std::string dataDir;
  eng::Harness* harness = nullptr;
  eng::FakeTransport* host = nullptr;

  // A fresh data folder unless `keepData` names one from an earlier run.
  explicit CoreGame(const std::string& name, bool keepData = false, bool offline = false)
      : HeadlessGame("Canvas/", kOneFrame) {
    // Named by test and process: ctest runs the tests of this file side by side.
    dataDir = (std::filesystem::temp_directory_path() / ("jikenbo_core_" + name + "_" + std::to_string(getpid()))).string();
    if (!keepData) std::filesystem::remove_all(dataDir);
    UseDataDir(dataDir, "");
    eng::AppConfig c = Config(JIKENBO_ASSETS, 7);
    c.windowWidth = 750;
    c.windowHeight = 1334;
    c.offline = offline;
    Launch(kContentUrl, c);
    harness = &h();
    host = &UseScriptedHost();
  }
  bool Start() {
    if (!LoadScene()) return false;
    harness->Step();
    return true;
  }
  std::string layer() { return Layer(); }
  // Shown as a player sees it: slid in and not hidden since.
  bool dialog(const std::string& name) { return MakeGameScriptHooks().dialogShown(name); }
  float now() { return harness->app().clock().time(); }
};

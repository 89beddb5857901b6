// The small scene of the script runner's tests (tests/fixtures/scripts): the test
// plays the game's part. Counts the game's frames after its first one.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/TempDir.h"

// The small scene of tests/fixtures/scripts with the game's part played by the
// test: btn_start logs "tapped start" and opens PlayLayer, which shows HelpDialog
// half a second later; btn_answer logs "### Clear" and "next case"; btn_quit
// closes the game.
class RunnerScene {
 public:
  RunnerScene() { Start(); }

  eng::ScriptHooks Hooks() {
    eng::ScriptHooks hooks;
    hooks.currentLayer = [this] {
      eng::GameObject* layers = _harness->Find("Canvas/Layers");
      if (!layers) return std::string();
      for (const auto& layer : layers->children())
        if (layer->activeSelf()) return layer->name();
      return std::string();
    };
    hooks.dialogShown = [this](const std::string& name) {
      eng::GameObject* d = _harness->Find("Canvas/Dialogs/" + name);
      return d && d->activeInHierarchy();
    };
    hooks.dialogKnown = [this](const std::string& name) { return _harness->Find("Canvas/Dialogs/" + name) != nullptr; };
    hooks.restart = [this] {
      ++restarts;
      Start();
      return _harness.get();
    };
    return hooks;
  }

  // Runs a script: 0 when it held, 1 when a line failed, 2 when it does not parse,
  // with the runner's message in `message`.
  int Run(const std::string& script, std::string* message) {
    eng::ScriptRunner runner(*_harness, Hooks(), "");
    if (!runner.Parse(script)) {
      *message = runner.parseError();
      return 2;
    }
    bool ok = runner.Run();
    *message = runner.failure();
    return ok ? 0 : 1;
  }

  eng::Harness& harness() { return *_harness; }
  int restarts = 0;
  int frames = 0;  // the game's frames after its first one
  bool spillOnAnswer = false;  // the answer's screen logs a layout fault

 private:
  void Start() {
    _harness.reset();
    eng::AppConfig config;
    config.assetsDir = std::string(JIKENBO_FIXTURES) + "/scripts";
    config.dataDir = _data.path.string();
    config.headless = true;
    config.windowWidth = 375;
    config.windowHeight = 667;
    _harness = std::make_unique<eng::Harness>(config);
    eng::ComponentRegistry registry;
    eng::RegisterEngineComponents(registry);
    EXPECT_TRUE(_harness->LoadScene("scenes/runner.json", registry));
    eng::App& app = _harness->app();
    OnClick("Canvas/Layers/TitleLayer/btn_start", [this, &app] {
      eng::Log("tapped start");
      _harness->Find("Canvas/Layers/TitleLayer")->SetActive(false);
      _harness->Find("Canvas/Layers/PlayLayer")->SetActive(true);
      app.scheduler().Schedule(this, 0.5f, [this] { _harness->Find("Canvas/Dialogs/HelpDialog")->SetActive(true); });
    });
    OnClick("Canvas/Layers/PlayLayer/btn_answer", [this] {
      eng::Log("### Clear");
      eng::Log("next case");
      if (spillOnAnswer) eng::LogWarning(std::string(eng::LayoutCheck::kLogPrefix) + "Canvas/Layers/PlayLayer/Caption spills");
    });
    OnClick("Canvas/Layers/TitleLayer/btn_quit", [&app] { app.RequestQuit(); });
    _harness->Step();
    app.SetAfterTick([this] { ++frames; });
  }
  void OnClick(const std::string& path, std::function<void()> fn) {
    _harness->Find(path)->GetComponent<eng::Button>()->AddOnClick(std::move(fn));
  }

  TempDir _data;
  std::unique_ptr<eng::Harness> _harness;
};


// A headless app with a small scene (a full-screen game button under the
// System layer) and desktop services of the test's own, wired to the app's
// scheduler and scene, with a network switch the test holds.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/SdkServices.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/TempDir.h"

namespace sdktest {

namespace fs = std::filesystem;

struct SdkScene {
  fs::path root;
  std::unique_ptr<eng::Harness> harness;
  std::unique_ptr<eng::SdkServices> sdk;
  bool online = true;
  int gameTaps = 0;  // taps that reached the game under the System layer

  explicit SdkScene(const std::string& simulationJson, uint32_t seed = 7, bool withSystem = true) {
    // A folder of its own: addresses repeat across the parallel test processes.
    root = FreshTempFolder("jikenbo-sdk-test-");
    if (root.empty()) Stop("no temp folder could be made");
    fs::create_directories(root / "assets/scenes");
    fs::create_directories(root / "assets/settings");
    std::ofstream(root / "assets/settings/AdSimulation.json") << simulationJson;
    std::string system = withSystem ? R"(,{"name":"System","rect":{"fill":true}})" : "";
    std::ofstream(root / "assets/scenes/sdk.json")
        << R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
             {"name":"Game","rect":{"fill":true},"components":[{"type":"Image"},{"type":"Button"}]})"
        << system << "]}]}";
    eng::AppConfig config;
    config.assetsDir = (root / "assets").string();
    config.dataDir = (root / "data").string();
    config.headless = true;
    config.windowWidth = 375;
    config.windowHeight = 667;
    harness = std::make_unique<eng::Harness>(config);
    eng::ComponentRegistry registry;
    eng::RegisterEngineComponents(registry);
    if (!harness->LoadScene("scenes/sdk.json", registry)) Stop("the test scene did not load");
    harness->Find("Canvas/Game")->GetComponent<eng::Button>()->AddOnClick([this] { ++gameTaps; });
    eng::App& app = harness->app();
    eng::SdkHost host;
    host.scheduler = &app.scheduler();
    host.scene = [&app] { return &app.scene(); };
    host.online = [this] { return online; };
    sdk = std::make_unique<eng::SdkServices>(seed, (root / "data").string(), simulationJson, host);
  }
  ~SdkScene() {
    sdk.reset();
    harness.reset();
    fs::remove_all(root);
  }

  // Ends the test here: what follows needs the scene (gtest reports the exception).
  [[noreturn]] void Stop(const std::string& why) {
    ADD_FAILURE() << "SdkScene: " << why;
    harness.reset();
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
    throw std::runtime_error("SdkScene: " + why);
  }

  eng::GameObject* Find(const std::string& path) const { return harness->Find(path); }
  std::string TextAt(const std::string& path) const {
    eng::GameObject* obj = Find(path);
    auto* text = obj ? obj->GetComponent<eng::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  void Advance(float seconds) { harness->Advance(seconds); }
  double Now() { return harness->app().clock().timePrecise(); }
};

}  // namespace sdktest

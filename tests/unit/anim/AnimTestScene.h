// A headless app whose scene is a Canvas holding the objects a test gives, with
// the engine's UI types and the animation components registered. Pictures are
// only names here: the tests read which one an Image shows.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anim/AnimComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace animtest {

struct AnimScene {
  TempDir dir{"jikenbo-anim-"};
  QuietLogCapture log;  // the pictures do not exist; their load warnings stay off the console
  std::unique_ptr<eng::Harness> harness;

  // `objects`: the JSON of the Canvas's children, without the brackets.
  explicit AnimScene(const std::string& objects, bool mustLoad = true) {
    std::filesystem::create_directories(dir.path / "assets/scenes");
    std::filesystem::create_directories(dir.path / "assets/settings");
    std::ofstream(dir / "assets/settings/AdSimulation.json") << "{}";
    std::ofstream(dir / "assets/scenes/anim.json")
        << R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[)" << objects << "]}]}";
    eng::AppConfig config;
    config.assetsDir = dir / "assets";
    config.dataDir = dir / "data";
    config.headless = true;
    config.seed = 1;
    harness = std::make_unique<eng::Harness>(config);
    eng::ComponentRegistry registry;
    eng::RegisterEngineComponents(registry);
    RegisterAnimationComponents(registry);
    loaded = harness->LoadScene("scenes/anim.json", registry);
    if (mustLoad) {
      EXPECT_TRUE(loaded) << log.All();
    }
  }

  eng::GameObject* Find(const std::string& name) const { return harness->Find("Canvas/" + name); }
  template <class T>
  T* Get(const std::string& name) const {
    eng::GameObject* obj = Find(name);
    return obj ? obj->GetComponent<T>() : nullptr;
  }
  std::string SpriteOf(const std::string& name) const {
    auto* image = Get<eng::Image>(name);
    return image ? image->sprite() : "<no image at " + name + ">";
  }
  // The picture shown after each of `frames` frames of 1/60 s.
  std::vector<std::string> SpritesPerFrame(const std::string& name, int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      harness->Step();
      out.push_back(SpriteOf(name));
    }
    return out;
  }
  void Advance(float seconds) { harness->Advance(seconds); }
  bool AnythingTweens() { return harness->app().tweens().AnyActive(); }

  bool loaded = false;
};

// A run of frames showing the same picture.
struct Run {
  std::string picture;
  int frames;
};

inline std::vector<Run> Runs(const std::vector<std::string>& perFrame) {
  std::vector<Run> runs;
  for (auto& p : perFrame) {
    if (runs.empty() || runs.back().picture != p) runs.push_back({p, 0});
    ++runs.back().frames;
  }
  return runs;
}

inline std::vector<std::string> Pictures(const std::vector<Run>& runs) {
  std::vector<std::string> out;
  for (auto& r : runs) out.push_back(r.picture);
  return out;
}

}  // namespace animtest

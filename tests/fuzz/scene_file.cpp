// Scene and prefab files, with every component the game registers and the
// shipped prefabs to include. Properties: a refused file leaves the scene empty;
// a file that loads builds objects that all have names.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "ads/AdsComponents.h"
#include "ads/TrapComponents.h"
#include "anim/AnimComponents.h"
#include "core/GameComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiComponents.h"
#include "tracking/TrackingComponents.h"

namespace {

const eng::ComponentRegistry& Registry() {
  static eng::ComponentRegistry registry = [] {
    eng::ComponentRegistry r;
    eng::RegisterEngineComponents(r);
    RegisterGameComponents(r);
    RegisterAnimationComponents(r);
    RegisterAdsComponents(r);
    RegisterTrapComponents(r);
    RegisterTrackingComponents(r);
    return r;
  }();
  return registry;
}

bool AllNamed(const eng::GameObject& root) {
  std::vector<const eng::GameObject*> open{&root};
  while (!open.empty()) {
    const eng::GameObject* o = open.back();
    open.pop_back();
    for (auto& child : o->children()) {
      if (child->name().empty()) return false;
      open.push_back(child.get());
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(fuzz::Text(data, size));
  eng::Scene scene;
  eng::SceneLoader loader(Registry(), JIKENBO_ASSETS);
  bool ok = loader.LoadFromText(text, "fuzz.json", scene);
  FUZZ_CHECK(ok == loader.errors().empty());
  if (!ok) FUZZ_CHECK(scene.root().children().empty());
  else FUZZ_CHECK(AllNamed(scene.root()));
  scene.Shutdown();
  return 0;
}

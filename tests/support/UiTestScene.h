// Builds small scenes from JSON with the engine's UI types registered.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiComponents.h"

// Turns JSON text into a scene that has begun, with the engine's components registered first and
// then those `more` adds. A failed load marks the test as failed but does not stop it: the scene
// still begins and is returned.
inline std::unique_ptr<eng::Scene> LoadUiScene(const std::string& json,
                                               const std::function<void(eng::ComponentRegistry&)>& more = {}) {
  eng::ComponentRegistry registry;
  eng::RegisterEngineComponents(registry);
  if (more) more(registry);
  auto scene = std::make_unique<eng::Scene>();
  eng::SceneLoader loader(registry, ".");
  EXPECT_TRUE(loader.LoadFromText(json, "test.json", *scene)) << loader.ErrorText();
  scene->Begin();
  return scene;
}

/*
 * Starts a headless diagnosis run on the scene and content fixture a test names, and gives access
 * to its two kinds of play screen. The constructor waits until the top screen is up; Enter then
 * selects a case and opens whichever play layer the loaded scene names, so one helper serves both
 * scenes.
 */
#include "ShindanGame.h"

#include <gtest/gtest.h>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "modes/shindan/ShindanLayer.h"
#include "modes/shindan/ShindanSummaryPlayLayer.h"

ShindanGame::ShindanGame(const std::string& scene, const std::string& fixture) : HeadlessGame("Canvas/", kOneFrame) {
  RemoteDataManager::Reset();
  UseDataDir("", "jikenbo_shindan_data_");
  Launch(fixture.empty() ? "" : FixtureUrl("shindan/" + fixture), Config(JIKENBO_ASSETS, 1));
  _loaded = LoadScene("scenes/" + scene + ".json") && WaitForGame(5);
  WaitForLayer("TopLayer", 5);
  h().Advance(0.5f);
}

ShindanLayer& ShindanGame::one() {
  auto* l = dynamic_cast<ShindanLayer*>(LayerManager::Instance()->GetLayer("ShindanLayer"));
  EXPECT_NE(l, nullptr);
  return *l;
}

ShindanSummaryPlayLayer& ShindanGame::summary() {
  auto* l = dynamic_cast<ShindanSummaryPlayLayer*>(LayerManager::Instance()->GetLayer("ShindanSummaryPlayLayer"));
  EXPECT_NE(l, nullptr);
  return *l;
}

void ShindanGame::Enter(int stage, int section) {
  SetLayer("StageSelectLayer");
  Select(stage, section);
  SetLayer(gm().PlayLayerName);
  h().Step();
}

std::string ShindanGame::SpriteAt(const std::string& path) {
  eng::GameObject* o = Find(path);
  auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
  // A missing object or image gives an empty name, so a wrong path fails the test's comparison
  // instead of crashing.
  return image ? image->sprite() : "";
}

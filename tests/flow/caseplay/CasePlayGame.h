// A running game for the case-play tests: the shipped scene (or a fixture
// variant of it from tests/fixtures/caseplay/scenes), a fixture content document,
// a fresh data folder, and prefabs that a test may patch before the scene loads.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tests/support/HeadlessGame.h"

class PlayLayer;

struct CasePlayOptions {
  std::string content = "four_cases.json";  // under tests/fixtures/caseplay/content/; "" = the shipped one
  std::string scene = "scenes/case.json";   // or "scenes/<fixture>.json"
  // Changes to a prefab file before loading: {"prefabs/layers/X.json", fn(json&)}.
  std::vector<std::pair<std::string, std::function<void(nlohmann::json&)>>> prefabs;
  // Changes to the shipped scene file itself (layers it includes, switches).
  std::function<void(nlohmann::json&)> sceneEdit;
  std::string dataDir;  // empty: a fresh temporary folder
  int windowWidth = 540, windowHeight = 960;
};

// Paths are below Canvas/; a tap lets 0.3 s pass unless told otherwise.
class CasePlayGame : public HeadlessGame {
 public:
  explicit CasePlayGame(CasePlayOptions options = {});

  PlayLayer& play();

  // From the title screen to the case list.
  bool OpenList();
  // Taps entry `index` of the list and waits for the play screen.
  bool EnterCase(int index);
  // Waits for the question dialog and closes it; play is armed 0.5 s later.
  bool CloseQuestion();
  // Taps the picture at a pixel of the picture (origin top-left, y down), as
  // `tap-picture` does.
  bool TapPicture(eng::Vec2 pixel);

 private:
  std::string MakeAssets(const CasePlayOptions& options);
};

// A running game for the case-play tests: the shipped scene (or a fixture
// variant of it from tests/fixtures/caseplay/scenes), a fixture content document,
// a fresh data folder, and prefabs that a test may patch before the scene loads.
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/testing/Harness.h"

class GameManager;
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

class CasePlayGame {
 public:
  explicit CasePlayGame(CasePlayOptions options = {});
  ~CasePlayGame();

  eng::Harness& h() { return *_harness; }
  bool loaded() const { return _loaded; }
  const std::string& dataDir() const { return _dataDir; }
  GameManager& gm();
  PlayLayer& play();
  std::string Layer();
  std::string Previous();
  eng::GameObject* Find(const std::string& pathBelowCanvas);
  bool Active(const std::string& pathBelowCanvas);
  std::string TextAt(const std::string& pathBelowCanvas);
  bool DialogShown(const std::string& name);
  // Taps the object at Canvas/<path> and lets `seconds` pass.
  bool Tap(const std::string& pathBelowCanvas, float seconds = 0.3f);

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
  std::unique_ptr<eng::Harness> _harness;
  eng::ComponentRegistry _registry;
  std::string _dataDir, _assetsDir;
  bool _ownsDataDir = false;
  bool _loaded = false;
};

// A fresh empty folder under the temporary directory.
std::string CasePlayTempFolder(const std::string& kind);

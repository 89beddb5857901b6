// A running game for the flow-screen tests: the shipped scene with the play
// screen and the case lists replaced by probes (layers that only remember how
// they were entered), a fixture content document, a fresh data folder, and
// switches of the shipped prefabs overridden per test.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/LayerBase.h"
#include "tests/support/HeadlessGame.h"

// How a probe layer was entered.
struct ProbeEntry {
  std::string layer, previous;
  bool isRetry = false, isNext = false;
  int32_t stage = 0, section = 0;
};

// Stands in for the play screen and the lists: remembers every entry and the
// questions asked of it ("ShowQuestion"), and says whether it answers words.
class ProbeLayer : public LayerBase {
 public:
  void Awake() override;
  void Initialize() override;
  static std::vector<ProbeEntry>& Entries();
  static int& QuestionsShown();
  static bool& UsesWords();
};

struct CaseFlowOptions {
  std::string content = "three_cases.json";  // under tests/fixtures/caseflow/content/
  std::string dataDir;                        // empty: a fresh temporary folder
  // Fields set on a shipped prefab's first component: {file, field, value}, e.g.
  // {"prefabs/layers/NextLayer.json", "_isScoreLayer", false}.
  struct Field {
    std::string prefab, field;
    nlohmann::json value;
  };
  std::vector<Field> fields;
  // Scene-level changes (the GameManager's switches, extra objects).
  std::function<void(nlohmann::json& scene)> scene;
  uint32_t seed = 1;
};

// Find, Active and TextAt take paths below Canvas/.
class CaseFlowGame : public HeadlessGame {
 public:
  explicit CaseFlowGame(CaseFlowOptions options = {});

  // Selects case `stage`, section `section` and enters `layer` at once, as the
  // play screen enters the clear and miss screens.
  void Enter(const std::string& layer, int stage, int section);
  // Taps Canvas/Layers/<current layer>/<path> and lets the cross-fade finish.
  bool Tap(const std::string& path);
  // Closes the class dialog when it is open.
  void CloseClassDialog();
  std::vector<std::string> Events(const std::string& service = "firebase");
  // The record of case `stage` in the progress.
  int32_t CaseStatus(int stage);
  int32_t ClearLevel(int stage);

 private:
  std::string MakeAssets(const CaseFlowOptions& options);
};

// A running game for the trap, house-ad, tracking, share and reminder flows: the
// shipped scene (with the ad and tracking managers included when the scene does not
// include them yet), ad services that always fill after a fixed wait, a fixture
// content document, a fresh data folder (or a given one, for restarts).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tests/support/HeadlessGame.h"

struct TrapsGameOptions {
  std::string content = "trap_first_clear.json";  // under tests/fixtures/traps/content/
  uint32_t seed = 1;
  std::string dataDir;  // empty: a fresh temporary folder, removed at the end
  bool waitForAds = true;  // start once the trap and normal rectangles have loaded
  // A scene under tests/fixtures/traps/scenes/ in place of the shipped one; it has no
  // game controller, so nothing waits for the document.
  std::string scene;
};

// Paths are full paths; a tap lets one frame pass.
class TrapsGame : public HeadlessGame {
 public:
  explicit TrapsGame(TrapsGameOptions options = {});

  // Steps frames, sleeping a little between them, until `pred` holds: for answers
  // that come over a real socket. False after `realSeconds`.
  bool StepUntilReal(const std::function<bool()>& pred, float realSeconds = 5);
  // Selects case `stage` (0-based) and section and switches at once to `layer`.
  void Enter(const std::string& layer, int stage = 0, int section = 0);
  // Names of the events written to events.jsonl so far, as "service:name".
  std::vector<std::string> Events();
  bool HasEvent(const std::string& serviceAndName);

  static std::string FreshFolder(const std::string& kind);
  static std::string ReadText(const std::string& path);

 private:
  std::string MakeAssetsVariant(const TrapsGameOptions& options);
};

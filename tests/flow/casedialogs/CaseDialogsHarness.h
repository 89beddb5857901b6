// A running game for the dialog tests: the shipped scene (or a variant of it with
// some dialogs replaced by fixture objects), a fixture content document, a fresh
// data folder, and helpers that put the selection where a test wants it and open
// the dialogs as the play screen does.
#pragma once
#include <string>
#include <vector>

#include "tests/support/HeadlessGame.h"

struct DialogsGameOptions {
  std::string content = "hints.json";  // under tests/fixtures/casedialogs/content/
  uint32_t seed = 1;
  std::string dataDir;                  // empty: a fresh temporary folder, removed at the end
  // Include of the shipped scene ("prefabs/dialogs/HintDialog.json") -> fixture
  // object file under tests/fixtures/casedialogs/ put in its place.
  std::vector<std::pair<std::string, std::string>> replacedIncludes;
};

// Paths are below Canvas/Dialogs/; a tap lets one frame pass.
class DialogsGame : public HeadlessGame {
 public:
  explicit DialogsGame(DialogsGameOptions options = {});

  // A new empty folder for a data folder that outlives one game.
  static std::string FreshDataDir();

  // The "status" record of the running document (platform() is the platform's).
  Status& status();

  // Selects case `stage` (0-based) and section, opens the dialog as the play screen
  // would and lets it slide in.
  void Open(const std::string& dialog, int stage, int section);
  void Open(const std::string& dialog);
  bool Shown(const std::string& dialog) { return DialogShown(dialog); }
  // The flags of a case's save record.
  std::string Hints(int stage);
  // Names of the analytics events written to events.jsonl so far.
  std::vector<std::string> Events() { return EventNames(); }

 private:
  std::string MakeSceneVariant(const DialogsGameOptions& options);
};

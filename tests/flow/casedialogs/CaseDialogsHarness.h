// A running game for the dialog tests: the shipped scene (or a variant of it with
// some dialogs replaced by fixture objects), a fixture content document, a fresh
// data folder, and helpers that put the selection where a test wants it and open
// the dialogs as the play screen does.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/testing/Harness.h"

class GameManager;
struct Status;

namespace eng {
class GameObject;
}

struct DialogsGameOptions {
  std::string content = "hints.json";  // under tests/fixtures/casedialogs/content/
  uint32_t seed = 1;
  std::string dataDir;                  // empty: a fresh temporary folder, removed at the end
  // Include of the shipped scene ("prefabs/dialogs/HintDialog.json") -> fixture
  // object file under tests/fixtures/casedialogs/ put in its place.
  std::vector<std::pair<std::string, std::string>> replacedIncludes;
};

class DialogsGame {
 public:
  explicit DialogsGame(DialogsGameOptions options = {});
  ~DialogsGame();

  // A new empty folder for a data folder that outlives one game.
  static std::string FreshDataDir();

  eng::Harness& h() { return *_harness; }
  bool loaded() const { return _loaded; }
  const std::string& dataDir() const { return _dataDir; }
  GameManager& gm();
  // The platform record and the "status" record of the running document.
  Status& platform();
  Status& status();

  // Selects case `stage` (0-based) and section, opens the dialog as the play screen
  // would and lets it slide in.
  void Open(const std::string& dialog, int stage, int section);
  void Open(const std::string& dialog);
  bool Shown(const std::string& dialog);
  // Taps Canvas/Dialogs/<path> through the input path; false with a message when
  // the control is missing or hidden.
  bool Tap(const std::string& path);
  bool Active(const std::string& path);
  std::string TextAt(const std::string& path);
  // The flags of a case's save record.
  std::string Hints(int stage);
  // Taps the close control of the full-screen ad showing.
  bool CloseFullscreenAd();
  // Names of the analytics events written to events.jsonl so far.
  std::vector<std::string> Events();
  // The save file on disk.
  std::string SaveFile();

 private:
  std::string MakeSceneVariant(const DialogsGameOptions& options);

  std::string _dataDir, _assetsDir;
  bool _ownsDataDir = false, _loaded = false;
  eng::ComponentRegistry _registry;
  std::unique_ptr<eng::Harness> _harness;
};

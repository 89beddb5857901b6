// A running character-fill build for its flow tests: the shipped mojiire scene
// and assets, a fresh data folder, and a content document (a fixture under
// tests/fixtures/mojiire/, or "" for the scene's own).
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "tests/support/HeadlessGame.h"

class MojiireLayer;

// Paths are below Canvas/; a tap lets 0.3 s pass unless told otherwise.
class MojiireGame : public HeadlessGame {
 public:
  static constexpr const char* kPlay = "Layers/MojiireLayer/";

  explicit MojiireGame(const std::string& fixture = "words.json");

  MojiireLayer& play();
  bool ShownAt(const std::string& child) { return Active(kPlay + child); }
  bool TapAt(const std::string& child, float seconds = 0.3f) { return Tap(kPlay + child, seconds); }
  // Slot or tile `n` (from 1).
  static std::string Slot(int n) { return "Mojiire/AnswerWord/Word_" + std::to_string(n); }
  static std::string Tile(int n) { return "Mojiire/SelectWord/Word_" + std::to_string(n); }
  std::string SlotWord(int n) { return TextAt(kPlay + Slot(n) + "/Text"); }
  std::string TileWord(int n) { return TextAt(kPlay + Tile(n) + "/Text"); }
  eng::Vec2 LocalPosition(const std::string& child);
  // The sprite the Image there shows.
  std::string SpriteAt(const std::string& child);

  // Enters case `stage` at its first section from the case list and waits
  // until its title overlay has closed.
  bool EnterCase(int stage);
  // Enters case `stage` at `section` as the next screen does.
  void EnterNext(int stage, int section);
  // Waits for the question dialog and closes it; play is armed 0.5 s later.
  bool CloseQuestion();
  // Taps the tiles in this order.
  bool TapTiles(std::initializer_list<int> tiles);
  // Taps the picture at a pixel of the picture (origin top-left, y down).
  bool TapPicture(eng::Vec2 pixel);
  using HeadlessGame::Select;
  using HeadlessGame::SetLayer;
  using HeadlessGame::WaitForDialog;
  using HeadlessGame::WaitForLayer;
};

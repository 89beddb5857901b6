// A running comparison build for the comparison-mode tests: the shipped
// comparison scene and assets, a fresh data folder, and the content document
// given (a fixture under tests/fixtures/comparison/, or "" for the scene's own).
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "tests/support/HeadlessGame.h"

class ComparisonPlayLayer;
class PlayLayer;

// Paths are below Canvas/; a tap lets 0.3 s pass unless told otherwise.
class ComparisonGame : public HeadlessGame {
 public:
  static constexpr const char* kPlay = "Layers/PlayLayer/";

  explicit ComparisonGame(const std::string& fixture = "three_cases.json");

  PlayLayer& play();
  ComparisonPlayLayer& comparison();
  bool ShownAt(const std::string& child) { return Active(kPlay + child); }
  bool TapAt(const std::string& child, float seconds = 0.3f) { return Tap(kPlay + child, seconds); }

  // Enters case `stage` at its first section as the case list does and waits
  // until its title overlay has closed.
  bool EnterCase(int stage);
  // Waits for the question dialog and closes it; play is armed 0.5 s later.
  bool CloseQuestion();
  // Taps the picture at a pixel of the picture (origin top-left, y down).
  bool TapPicture(eng::Vec2 pixel);
  using HeadlessGame::WaitForDialog;
  using HeadlessGame::WaitForLayer;
};

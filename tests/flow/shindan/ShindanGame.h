// A running diagnosis build for the diagnosis tests: the shipped one-question or
// multi-question scene and assets, a fresh data folder, and the content document
// given (a fixture under tests/fixtures/shindan/, or "" for the scene's own).
#pragma once
#include <string>

#include "tests/support/HeadlessGame.h"

class ShindanLayer;
class ShindanSummaryPlayLayer;

// Paths are below Canvas/; a tap lets one frame pass unless told otherwise, so
// the tests can time the screen's delays themselves.
class ShindanGame : public HeadlessGame {
 public:
  static constexpr const char* kOne = "Layers/ShindanLayer/";
  static constexpr const char* kSummary = "Layers/ShindanSummaryPlayLayer/";

  ShindanGame(const std::string& scene, const std::string& fixture);

  ShindanLayer& one();
  ShindanSummaryPlayLayer& summary();
  // Enters the scene's diagnosis screen on case `stage`, question `section`, as
  // the case list does.
  void Enter(int stage, int section = 0);
  // The picture an Image shows.
  std::string SpriteAt(const std::string& path);

  using HeadlessGame::Select;
  using HeadlessGame::SetLayer;
  using HeadlessGame::WaitForDialog;
  using HeadlessGame::WaitForLayer;
};

// A running evidence-board build for the evidence-board tests: the shipped qfd
// scene on the shipped cases with the ads quiet (no trap, no interstitial, no
// review prompt), a fresh data folder, and edits a test may make to the content
// before the scene loads.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"
#include "tests/support/HeadlessGame.h"

class PlayToolLayer;
namespace eng {
class Input;
}

// Paths are below Canvas/; a tap lets 0.3 s pass unless told otherwise.
class QFDGame : public HeadlessGame {
 public:
  static constexpr const char* kTool = "Layers/PlayToolLayer/";

  explicit QFDGame(std::function<void(nlohmann::json&)> content = {}, int windowWidth = 540, int windowHeight = 960);

  PlayToolLayer& tool();
  // Puts the selection on case `stage`, section `section` and enters `layer`
  // from the answer screen, with the next flag set.
  void Enter(const std::string& layer, int stage, int section);
  // Waits for the question dialog and closes it; play is armed 0.5 s later.
  bool CloseQuestion();
  // Drags evidence card `card` onto suspect card `suspect` (1 to 4) and releases it.
  bool DropOn(int card, int suspect);
  // Taps the picture at a pixel of the picture (origin top-left, y down).
  bool TapPicture(eng::Vec2 pixel);
  eng::Vec2 CardCentre(const std::string& path);
  // Screen pixels of a canvas point, and the pointer as the window backend feeds it.
  eng::Vec2 Screen(eng::Vec2 canvas);
  eng::Input& input();
  using HeadlessGame::Select;
  using HeadlessGame::SetLayer;
  using HeadlessGame::WaitForDialog;
  using HeadlessGame::WaitForLayer;
};

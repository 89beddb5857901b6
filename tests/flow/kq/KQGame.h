// A running before-and-after build for the flow tests: the shipped kq scene on
// the shipped cases (edits allowed before the scene loads), ads quiet unless a
// test turns them on, a fresh data folder.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"
#include "tests/support/HeadlessGame.h"

class KQPlayLayer;

// Paths are below Canvas/; a tap lets 0.3 s pass unless told otherwise.
class KQGame : public HeadlessGame {
 public:
  static constexpr const char* kPlay = "Layers/KQPlayLayer/";

  explicit KQGame(std::function<void(nlohmann::json&)> content = {});

  KQPlayLayer& play();
  // Puts the selection on case `stage`, section `section` and enters the play
  // screen from `from` with the flags given.
  void Enter(int stage, int section, const std::string& from, bool retry = false, bool next = false);
  // Waits for the question dialog and closes it; play is armed 0.5 s later.
  bool CloseQuestion();
  // Taps the picture at a pixel of the picture (origin top-left, y down).
  bool TapPicture(eng::Vec2 pixel);
  // The answer region's centre of the current section.
  eng::Vec2 AnswerCentre();
  // The alpha of the previous picture laid over the case picture.
  float CoverAlpha();
  std::string CoverSprite();
  std::string SpriteAt(const std::string& path);
  using HeadlessGame::Select;
  using HeadlessGame::SetLayer;
  using HeadlessGame::WaitForDialog;
  using HeadlessGame::WaitForLayer;
};

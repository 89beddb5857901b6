// A running item-tool build for the item-tool tests: the shipped item-tool scene
// on its shipped cases, with the ads quiet (no trap, no interstitial) unless a
// test edits the document, and a fresh data folder.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/StageData.h"
#include "tests/support/HeadlessGame.h"

class ItemToolPlayLayer;

// Paths are below Canvas/; a tap lets 0.1 s pass unless told otherwise.
class ItemToolGame : public HeadlessGame {
 public:
  static constexpr const char* kPlay = "Layers/ItemToolPlayLayer/";

  explicit ItemToolGame(std::function<void(nlohmann::json&)> content = {});

  ItemToolPlayLayer& play();
  StageData& stage(int index);
  int PrefInt(const std::string& key);

  // Puts the selection on case `stage`, section `section` and enters the play
  // screen from the item-tool list.
  void Enter(int stage, int section);
  // Waits for the question dialog and closes it; play is armed 0.5 s later.
  bool CloseQuestion();
  // Enters, closes the question and chooses item `letter` ('A' or 'B') with yes,
  // then waits for the result screen.
  bool Answer(int stage, int section, char letter);
  // From a miss: Next, then the retry screen.
  bool MissToRetry();
  using HeadlessGame::EventNames;
  using HeadlessGame::Select;
  using HeadlessGame::SetLayer;
  using HeadlessGame::WaitForDialog;
  using HeadlessGame::WaitForLayer;
};

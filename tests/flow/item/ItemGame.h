// A running item build for the item-screen tests: the shipped item scene on the
// shipped item cases, with the ads quiet (no trap, interstitial or rectangle)
// and no review prompt, but rewarded videos always filled and short, a fresh
// data folder, and the edits a test may make to the content and to the item
// screen's prefab before the scene loads.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"
#include "tests/support/HeadlessGame.h"

class ItemPlayLayer;

struct ItemOptions {
  std::function<void(nlohmann::json&)> content;    // the content document
  std::function<void(nlohmann::json&)> playLayer;  // prefabs/item/ItemPlayLayer.json
};

// Paths are below Canvas/; a tap lets 0.3 s pass unless told otherwise.
class ItemGame : public HeadlessGame {
 public:
  static constexpr const char* kPlay = "Layers/ItemPlayLayer/";

  explicit ItemGame(ItemOptions options = {});

  ItemPlayLayer& play();
  // The item screen's component fields of the shipped prefab.
  static nlohmann::json& ScreenFields(nlohmann::json& prefab) { return prefab["components"][0]; }

  // Puts the selection on case `stage`, section `section` and enters the item
  // screen from `from` (a layer name).
  void Enter(int stage, int section, const std::string& from = "ListLayer");
  // Waits for the question dialog and closes it; play is armed 0.5 s later.
  bool CloseQuestion();
  // Picks the item of slot `n` (1 to 5) and answers the frame with yes.
  bool PickAndConfirm(int n);
  using HeadlessGame::Select;
  using HeadlessGame::SetLayer;
  using HeadlessGame::WaitForDialog;
  using HeadlessGame::WaitForLayer;

 private:
  std::string MakeAssets(const ItemOptions& options);
  std::string MakeContent(const ItemOptions& options);
};

// A running order build for the order-screen tests: the shipped order scene on
// the shipped cases, with the ads quiet (no trap, no interstitial), a fresh data
// folder, and edits a test may make to the content, the order screen's prefab
// and the frontispiece template before the scene loads.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"
#include "tests/support/HeadlessGame.h"

class OrderPlayLayer;

struct OrderOptions {
  std::function<void(nlohmann::json&)> content;       // the content document
  std::function<void(nlohmann::json&)> playLayer;     // prefabs/order/OrderPlayLayer.json
  std::function<void(nlohmann::json&)> frontispiece;  // prefabs/overlays/frontispiece.json
};

// Paths are below Canvas/; a tap lets 0.3 s pass unless told otherwise.
class OrderGame : public HeadlessGame {
 public:
  static constexpr const char* kPlay = "Layers/OrderPlayLayer/";

  explicit OrderGame(OrderOptions options = {});

  OrderPlayLayer& play();

  // Puts the selection on case `stage`, section `section` and enters the order
  // screen from the casebook screen, with the next flag as `next`.
  void Enter(int stage, int section, bool next = false);
  // From the title screen to the case list, then entry `index` of it.
  bool OpenList();
  bool EnterCase(int index);
  // Waits for the question dialog and closes it; play is armed 0.5 s later.
  bool CloseQuestion();
  // Taps the picture at a pixel of the picture (origin top-left, y down).
  bool TapPicture(eng::Vec2 pixel);
  using HeadlessGame::WaitForDialog;
  using HeadlessGame::WaitForLayer;

 private:
  std::string MakeAssets(const OrderOptions& options);
  std::string MakeContent(const OrderOptions& options);
};

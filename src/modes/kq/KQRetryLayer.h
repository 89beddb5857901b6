// The before-and-after retry screen: the case retry screen, except that when no
// interstitial is due and rectangles are on, the rectangle (a new draw, ADG for
// every network but 0, 1 and 2) comes 0.5 s after entry and the buttons wait
// for it; no class animation; and the family's clear screen and case list.
#pragma once
#include "modes/case/RetryLayer.h"

class KQRetryLayer : public RetryLayer {
 public:
  static constexpr float kRectangleDelay = 0.5f;

  void RetryShowRectangle() override;

 protected:
  std::string ClearLayerName() const override;
  std::string ListLayerName() const override;
  void ShowRectangleOfEntry() override { ShowRectangleLater(kRectangleDelay); }
  bool DecidesClass() const override { return false; }
};

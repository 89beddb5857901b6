// The evidence-board retry screen: the case retry screen, except that a due
// rectangle is drawn anew 0.5 s after entry (ADG for every network but 0, 1 and
// 2) and the buttons wait for it; retry returns to the picture or, for the fifth
// section, to the tool view; the answer button plays the rewarded video without
// asking first; no class animation; the list is "QFDStageSelectLayer".
#pragma once
#include "modes/case/RetryLayer.h"

class QFDRetryLayer : public RetryLayer {
 public:
  static constexpr float kRectangleDelay = 0.5f;

  void RetryShowRectangle() override;

 protected:
  std::string ClearLayerName() const override;
  std::string ListLayerName() const override;
  std::string RetryLayerName() const override;
  void ShowRectangleOfEntry() override { ShowRectangleLater(kRectangleDelay); }
  bool AsksBeforeVideo() const override { return false; }
  bool DecidesClass() const override { return false; }
};

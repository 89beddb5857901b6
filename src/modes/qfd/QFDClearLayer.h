// The evidence-board clear screen: the case clear screen, except that it leaves
// the ad frame and the class points alone, shows ADG for every network but 0, 1
// and 2 (rectangle and trap), and leads to "QFDNextLayer".
#pragma once
#include "modes/case/ClearLayer.h"

class QFDClearLayer : public ClearLayer {
 public:
  void Create() override;
  void Initialize() override;
  void OnPointerClickBtnNext() override;

 protected:
  bool ShowsAdFrameOnEntry() const override { return false; }
  AdPlacement::Network4 RectangleNetwork4() const override { return AdPlacement::Network4::Adg; }
};

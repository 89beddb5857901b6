// The before-and-after clear screen: the case clear screen, except that it
// leaves the ad frame and the class points alone, shows ADG for every network
// but 0, 1 and 2 (rectangle and trap), and leads a case of up to four sections
// straight to the result screen and a longer one to the answer screen.
#pragma once
#include "modes/case/ClearLayer.h"

class KQClearLayer : public ClearLayer {
 public:
  void Create() override;
  void Initialize() override;
  void OnPointerClickBtnNext() override;
  // Where Next leads for the selected case.
  std::string NextLayerName() const;

 protected:
  bool ShowsAdFrameOnEntry() const override { return false; }
  AdPlacement::Network4 RectangleNetwork4() const override { return AdPlacement::Network4::Adg; }
};

// The evidence-board miss screen: the case miss screen, except that it leaves
// the ad frame and the class points alone, shows ADG for every network but 0, 1
// and 2, and always leads to "QFDRetryLayer".
#pragma once
#include "modes/case/MissLayer.h"

class QFDMissLayer : public MissLayer {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_trapBg", "_AD"
  void Create() override;
  void Initialize() override;
  void OnPointerClickBtnNext() override;

 protected:
  bool ShowsAdFrameOnEntry() const override { return false; }
  AdPlacement::Network4 RectangleNetwork4() const override { return AdPlacement::Network4::Adg; }
};

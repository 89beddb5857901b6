// The before-and-after miss screen: the case miss screen, except that it leaves
// the ad frame and the class points alone, logs the network it drew, shows ADG
// for networks 3 and 4 alike, and always leads to the family's retry screen.
#pragma once
#include "modes/case/MissLayer.h"

class KQMissLayer : public MissLayer {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_trapBg", "_AD"
  void Create() override;
  void Initialize() override;
  void OnPointerClickBtnNext() override;

 protected:
  bool ShowsAdFrameOnEntry() const override { return false; }
  AdPlacement::Network4 RectangleNetwork4() const override { return AdPlacement::Network4::Adg; }
};

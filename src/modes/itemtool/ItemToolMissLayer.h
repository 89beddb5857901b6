// The item-tool miss screen: the miss screen, except that the ad frame keeps the
// state it had, an open case loses no class point (its progress is only saved),
// and Next hides the rectangle first and leads to the item-tool retry screen (or
// the next screen where the layout says so).
#pragma once
#include "modes/case/MissLayer.h"

class ItemToolMissLayer : public MissLayer {
 public:
  void Create() override;
  void OnPointerClickBtnNext() override;

 protected:
  bool ShowsAdFrameOnEntry() const override { return false; }
  bool MovesClassPoints() const override { return false; }
};

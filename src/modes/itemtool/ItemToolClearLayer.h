// The item-tool clear screen: the clear screen, except that the ad frame keeps
// the state it had (entering does not switch it on, the trap does not hide it),
// an open case earns no class point (its progress is only saved), and Next leads
// to the item-tool next screen (or the cushion screen where the layout says so).
#pragma once
#include "modes/case/ClearLayer.h"

class ItemToolClearLayer : public ClearLayer {
 public:
  void Create() override;
  void OnPointerClickBtnNext() override;

 protected:
  bool ShowsAdFrameOnEntry() const override { return false; }
  bool MovesClassPoints() const override { return false; }
};

/*
 * Adapts the case miss screen's setup and its Next button, whose target depends on a layout flag.
 */
#include "modes/itemtool/ItemToolMissLayer.h"

#include "modes/case/FlowAds.h"

void ItemToolMissLayer::Create() {
  MissLayer::Create();
  // The trap leaves the ad frame alone.
  _trap.Bind(*this, _trapBg.get(), nullptr);
}

void ItemToolMissLayer::OnPointerClickBtnNext() {
  // Asked first, so a blocked press leaves the rectangle showing.
  if (_trap.BlocksNext()) return;
  FlowAds::HideRectangle();
  Leave(_nextNextLayer ? "NextLayer" : "ItemToolRetryLayer", "Miss");
}

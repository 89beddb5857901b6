#include "modes/itemtool/ItemToolClearLayer.h"

void ItemToolClearLayer::Create() {
  ClearLayer::Create();
  // The trap leaves the ad frame alone.
  _trap.Bind(*this, _trapBg.get(), nullptr);
}

void ItemToolClearLayer::OnPointerClickBtnNext() {
  if (_trap.BlocksNext()) return;
  Leave(useCushionLayer ? "CushionLayer" : "ItemToolNextLayer", "Clear");
}

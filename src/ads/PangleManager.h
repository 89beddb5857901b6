// The Pangle express banner of the normal rectangle placement (network 4 of the
// draw, on the screens that show Pangle).
#pragma once
#include "ads/AdUnitManager.h"
#include "ads/PangleExpressBanner.h"

class PangleManager : public AdUnitManager<PangleManager, PangleExpressBanner> {
 public:
  PangleManager();
};

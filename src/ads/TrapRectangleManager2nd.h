// The 2nd AdMob unit of the trap placement (network 1 of the trap draw).
#pragma once
#include "ads/AdUnitManager.h"
#include "ads/AdmobTrapRectangle.h"

class TrapRectangleManager2nd : public AdUnitManager<TrapRectangleManager2nd, AdmobTrapRectangle> {
 public:
  TrapRectangleManager2nd();
};

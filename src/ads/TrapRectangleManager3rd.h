// The 3rd AdMob unit of the trap placement (network 2 of the trap draw).
#pragma once
#include "ads/AdUnitManager.h"
#include "ads/AdmobTrapRectangle.h"

class TrapRectangleManager3rd : public AdUnitManager<TrapRectangleManager3rd, AdmobTrapRectangle> {
 public:
  TrapRectangleManager3rd();
};

// The 1st AdMob unit of the trap placement (network 0 of the trap draw).
#pragma once
#include "ads/AdUnitManager.h"
#include "ads/AdmobTrapRectangle.h"

class TrapRectangleManager : public AdUnitManager<TrapRectangleManager, AdmobTrapRectangle> {
 public:
  TrapRectangleManager();
};

// The 2nd AdMob unit of the normal rectangle placement (network 1 of the draw).
#pragma once
#include "ads/AdUnitManager.h"
#include "ads/AdmobRectangle.h"

class RectangleManager2nd : public AdUnitManager<RectangleManager2nd, AdmobRectangle> {
 public:
  RectangleManager2nd();
};

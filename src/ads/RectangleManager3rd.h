// The 3rd AdMob unit of the normal rectangle placement (network 2 of the draw).
#pragma once
#include "ads/AdUnitManager.h"
#include "ads/AdmobRectangle.h"

class RectangleManager3rd : public AdUnitManager<RectangleManager3rd, AdmobRectangle> {
 public:
  RectangleManager3rd();
};

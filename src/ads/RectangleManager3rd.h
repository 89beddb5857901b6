// The 3rd AdMob unit of the normal rectangle placement (network 2 of the draw).
#pragma once
#include "ads/AdmobRectangle.h"
#include "core/Singleton.h"

class RectangleManager3rd : public Singleton<RectangleManager3rd>, public AdmobRectangle {
 public:
  RectangleManager3rd();
  void Awake() override;
  void OnDestroy() override;
};

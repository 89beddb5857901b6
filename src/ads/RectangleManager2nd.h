// The 2nd AdMob unit of the normal rectangle placement (network 1 of the draw).
#pragma once
#include "ads/AdmobRectangle.h"
#include "core/Singleton.h"

class RectangleManager2nd : public Singleton<RectangleManager2nd>, public AdmobRectangle {
 public:
  RectangleManager2nd();
  void Awake() override;
  void OnDestroy() override;
};

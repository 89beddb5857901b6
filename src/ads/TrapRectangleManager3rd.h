// The 3rd AdMob unit of the trap placement (network 2 of the trap draw).
#pragma once
#include "ads/AdmobTrapRectangle.h"
#include "core/Singleton.h"

class TrapRectangleManager3rd : public Singleton<TrapRectangleManager3rd>, public AdmobTrapRectangle {
 public:
  TrapRectangleManager3rd();
  void Awake() override;
  void OnDestroy() override;
};

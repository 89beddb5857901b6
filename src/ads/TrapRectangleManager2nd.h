// The 2nd AdMob unit of the trap placement (network 1 of the trap draw).
#pragma once
#include "ads/AdmobTrapRectangle.h"
#include "core/Singleton.h"

class TrapRectangleManager2nd : public Singleton<TrapRectangleManager2nd>, public AdmobTrapRectangle {
 public:
  TrapRectangleManager2nd();
  void Awake() override;
  void OnDestroy() override;
};

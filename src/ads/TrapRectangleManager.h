// The 1st AdMob unit of the trap placement (network 0 of the trap draw).
#pragma once
#include "ads/AdmobTrapRectangle.h"
#include "core/Singleton.h"

class TrapRectangleManager : public Singleton<TrapRectangleManager>, public AdmobTrapRectangle {
 public:
  TrapRectangleManager();
  void Awake() override;
  void OnDestroy() override;
};

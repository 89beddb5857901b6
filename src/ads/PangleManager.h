// The Pangle express banner of the normal rectangle placement (network 4 of the
// draw, on the screens that show Pangle).
#pragma once
#include "ads/PangleExpressBanner.h"
#include "core/Singleton.h"

class PangleManager : public Singleton<PangleManager>, public PangleExpressBanner {
 public:
  PangleManager();
  void Awake() override;
  void OnDestroy() override;
};

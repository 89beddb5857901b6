// A second Pangle express banner, loaded at start-up with the others; no screen
// shows it.
#pragma once
#include "ads/PangleExpressBanner.h"
#include "core/Singleton.h"

class PangleManager2nd : public Singleton<PangleManager2nd>, public PangleExpressBanner {
 public:
  PangleManager2nd();
  void Awake() override;
  void OnDestroy() override;
};

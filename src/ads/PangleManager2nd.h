// A second Pangle express banner, loaded at start-up with the others; no screen
// shows it.
#pragma once
#include "ads/AdUnitManager.h"
#include "ads/PangleExpressBanner.h"

class PangleManager2nd : public AdUnitManager<PangleManager2nd, PangleExpressBanner> {
 public:
  PangleManager2nd();
};

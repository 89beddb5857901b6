// The Pangle express banner of the trap placement (network 4 of the trap draw),
// shown in the middle of the screen: LoadBannerAd(1) asks for a 300 x 250 banner and
// keeps it; ShowBannerAd shows the kept one. The game never hides a shown Pangle
// banner: the request for the next banner, which closing the trap makes, takes the
// shown one off the screen, and so does the player's dislike.
#pragma once
#include "ads/AdUnitManager.h"
#include "ads/PangleExpressBanner.h"

class TrapPangleManager : public AdUnitManager<TrapPangleManager, PangleExpressBanner> {
 public:
  TrapPangleManager();
};

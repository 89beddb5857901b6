// The ADG view of the trap placement (network 3 of the trap draw): a second ADG
// view, independent of the normal one, set up centred and hidden, never in test
// mode, shown centred (type 1) or at the bottom (type 0). The SDK's callbacks
// arrive by name on the object named "AdgTrapRectangleManager".
#pragma once
#include "ads/AdUnitManager.h"
#include "ads/AdgRectangle.h"

class AdgTrapRectangleManager : public AdUnitManager<AdgTrapRectangleManager, AdgRectangle> {
 public:
  AdgTrapRectangleManager();

  // type 0: centre bottom; any other: the middle of the screen. Every caller passes 1.
  void ShowADGRectangle(int type);

  static inline bool adg_init_flag = false;
};

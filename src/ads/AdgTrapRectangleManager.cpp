/*
 * Sets the trap placement's ADG view up in the centre and moves it to the place each show asks
 * for.
 */
#include "ads/AdgTrapRectangleManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/IAdgAds.h"

AdgTrapRectangleManager::AdgTrapRectangleManager()
    : AdUnitManager(*this, Placement{"ADG Trap", "CENTER", "AdgTrapRectangleManager"}, adg_init_flag) {}

void AdgTrapRectangleManager::ShowADGRectangle(int type) {
  eng::Log("ADG Trap : Show ADG Rectangle Type : " + std::to_string(type));
  if (!HasView()) {
    eng::LogWarning("ADG Trap : the view was never set up (SetupADG); nothing shown");
    return;
  }
  eng::IAdgAds* adg = Adg();
  // Both branches set the position, so a show of type 0 after one of type 1 moves the view back to
  // the bottom.
  if (type != 0) {
    eng::Log("ADG Trap : Show ADG Rectangle Trap");
    adg->SetPosition(view(), "CENTER", "CENTER");
  } else {
    eng::Log("ADG Trap : Show ADG Rectangle Normal");
    adg->SetPosition(view(), "CENTER", "BOTTOM");
  }
  adg->SetEasyPositioning(view(), true);
  ShowView();
}

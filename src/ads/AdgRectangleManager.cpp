/*
 * Places the normal ADG view at the bottom and shows it on request; the type is only logged.
 */
#include "ads/AdgRectangleManager.h"

#include "ads/SdkAccess.h"
#include "engine/scene/FieldSet.h"
#include "engine/sdk/IAdgAds.h"

AdgRectangleManager::AdgRectangleManager()
    : AdUnitManager(*this, Placement{"ADG", "BOTTOM", "AdgRectangleManager"}, adg_init_flag) {}

void AdgRectangleManager::DeclareFields(eng::FieldSet& f) { f.Add("isEnableTest", isEnableTest); }

void AdgRectangleManager::ShowADGRectangle(int type) {
  eng::Log("ADG : Show ADG Rectangle Type : " + std::to_string(type));
  if (!CheckView("ShowADGRectangle")) return;
  // Only the "IOS" platform asks for easy positioning, and it does so before the view is shown.
  if (GamePlatform() == "IOS") Adg()->SetEasyPositioning(view(), true);
  ShowView();
}

/*
 * Makes the trap ad managers, the trap dialog and the house ad classes known to a component
 * registry, each under a string equal to its class name. The string is separate from the type, so
 * renaming a class does not change the name it is registered under.
 */
#include "ads/TrapComponents.h"

#include "ads/AdManager.h"
#include "ads/AdgTrapRectangleManager.h"
#include "ads/HousePicture.h"
#include "ads/TrapDialog.h"
#include "ads/TrapPangleManager.h"
#include "ads/TrapRectangleManager.h"
#include "ads/TrapRectangleManager2nd.h"
#include "ads/TrapRectangleManager3rd.h"
#include "ads/VXADCodeManager.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterTrapComponents(eng::ComponentRegistry& registry) {
  registry.Register<TrapRectangleManager>("TrapRectangleManager");
  registry.Register<TrapRectangleManager2nd>("TrapRectangleManager2nd");
  registry.Register<TrapRectangleManager3rd>("TrapRectangleManager3rd");
  registry.Register<AdgTrapRectangleManager>("AdgTrapRectangleManager");
  registry.Register<TrapPangleManager>("TrapPangleManager");
  registry.Register<TrapDialog>("TrapDialog");
  registry.Register<VXADCodeManager>("VXADCodeManager");
  registry.Register<AdManager>("AdManager");
  registry.Register<HousePicture>("HousePicture");
}

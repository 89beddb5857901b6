/*
 * Enters the ad managers in the component registry, each under a string equal to its class name,
 * and adds the dialog only if its name is still free.
 */
#include "ads/AdsComponents.h"

#include "ads/AdgRectangleManager.h"
#include "ads/MaxAdManager.h"
#include "ads/PangleManager.h"
#include "ads/PangleManager2nd.h"
#include "ads/RectangleManager.h"
#include "ads/RectangleManager2nd.h"
#include "ads/RectangleManager3rd.h"
#include "core/NativeDialogPresenter.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterAdsComponents(eng::ComponentRegistry& r) {
  // The string is the key the type is registered under, so renaming a class leaves its key as it
  // is unless the string is edited too.
  r.Register<MaxAdManager>("MaxAdManager");
  r.Register<RectangleManager>("RectangleManager");
  r.Register<RectangleManager2nd>("RectangleManager2nd");
  r.Register<RectangleManager3rd>("RectangleManager3rd");
  r.Register<AdgRectangleManager>("AdgRectangleManager");
  r.Register<PangleManager>("PangleManager");
  r.Register<PangleManager2nd>("PangleManager2nd");
  // The two-button dialog the retry screen asks its video question with.
  if (!r.Has("NativeDialogPresenter")) r.Register<NativeDialogPresenter>("NativeDialogPresenter");
}

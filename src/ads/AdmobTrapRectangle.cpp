/*
 * Adds to the AdmobRectangle base what is particular to a centred trap unit: its log wording,
 * handed over once at construction, and a ShowRectangle that logs the canvas size first.
 * Requesting, hiding and event handling stay in the base. There are two ways to show:
 * ShowRectangle insists on isLoaded, while ShowTrap needs only a view.
 */
#include "ads/AdmobTrapRectangle.h"

#include "ads/SdkAccess.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/SdkServices.h"

namespace {
// The ordinal and the settings index are used apart: a unit {"2nd", 2} gives "Admob Trap Rectangle
// iOS Id 2:" but "### Admob Trap Setup Rectangle 2nd". The id and failed lines end in their
// separator because the value is appended later.
AdmobRectangle::Lines TrapLines(const AdmobRectangle::Unit& unit) {
  std::string o = unit.ordinal;
  std::string n = std::to_string(unit.settingsIndex);
  AdmobRectangle::Lines l;
  l.iosId = "Admob Trap Rectangle iOS Id " + n + ":";
  l.androidId = "Admob Trap Rectangle Android Id " + n + ":";
  l.iosDebugId = "Admob Trap Rectangle iOS Id Debug : ";
  l.androidDebugId = "Admob Trap Rectangle Android Id Debug : ";
  l.setup = "### Admob Trap Setup Rectangle " + o;
  l.show = "### ShowRectangle Trap " + o + " = RectangleManager";
  l.hide = "### HideRectangle Trap " + o + " = RectangleManager";
  l.loaded = "### Admob Trap HandleAdLoaded event received " + o;
  l.failed = "### Admob Trap HandleFailedToReceiveAd event received with message " + o + " : ";
  l.opened = "### Admob Trap HandleAdOpened event received";
  l.closed = "### Admob Trap HandleAdClosed event received";
  l.leavingApplication = "### Admob Trap HandleAdLeavingApplication event received";
  return l;
}
}  // namespace

AdmobTrapRectangle::AdmobTrapRectangle(eng::Component& self, Unit unit)
    : AdmobRectangle(self, unit, eng::AdViewPosition::Center, TrapLines(unit)) {}

void AdmobTrapRectangle::ShowRectangle() {
  if (!isLoaded || !HasView()) return;
  // Measured for the log only: the view places itself in the middle of the screen.
  if (GameManager::Exists()) {
    // A scene without a "Canvas" object loses only this log line; the view is shown either way.
    if (eng::GameObject* canvas = self().app().scene().Find("Canvas")) {
      eng::Vec2 size = GameManager::Instance()->GetRectSize(*canvas);
      eng::Log("### Admob Trap Canvas Size = " + std::to_string(size.x) + " x " + std::to_string(size.y));
    }
  }
  ShowView();
}

void AdmobTrapRectangle::ShowTrap() {
  eng::SdkServices* sdk = GameSdk();
  // Goes to the service directly instead of through ShowView, so the show line is not logged here.
  if (sdk && HasView()) sdk->bannerViews().Show(rectangleView());
}

void AdmobTrapRectangle::WaitTrapRectangle(float wait, std::function<void()> action) {
  self().app().Invoke(&self().gameObject(), wait, std::move(action));
}

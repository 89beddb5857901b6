/*
 * Runs one ADG view through its life: SetupADG configures it hidden with the ids read at wake-up,
 * and the SDK's callbacks then pause it after an ad or schedule another load after a failure. A
 * view id of 0 means there is no view, and hide and load calls made in that state are logged and
 * dropped. The init flag, held by reference, is set by the first show or the first ad received,
 * whichever comes first.
 */
#include "ads/AdgRectangle.h"

#include "ads/SdkAccess.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"

AdgRectangle::AdgRectangle(eng::Component& self, Placement placement, bool& initFlag)
    : _self(self), _placement(placement), _initFlag(initFlag) {}

AdgRectangle::~AdgRectangle() = default;

eng::IAdgAds* AdgRectangle::Adg() {
  eng::SdkServices* sdk = GameSdk();
  return sdk ? &sdk->adg() : nullptr;
}

void AdgRectangle::TakeIdsFromSettings() {
  // One manager per run: a new scene starts with the view not yet initialised.
  _initFlag = false;
  const eng::AdvertisementData& ads = GameAdvertisementData();
  iOSAdgUnitId = ads.IOS.ADGENE_RECTANGLE;
  AndroidAdgUnitId = ads.ANDROID.ADGENE_RECTANGLE;
}

// The id is cleared even when the app or the SDK is gone and Destroy cannot be called, so HasView
// is false from here on.
void AdgRectangle::ReleaseView() {
  if (_view && eng::App::Current())
    if (eng::IAdgAds* adg = Adg()) adg->Destroy(_view);
  _view = 0;
}

// True needs both an id and a reachable SDK, which is why callers use Adg() without a null test
// after this check.
bool AdgRectangle::HasView() const { return _view && Adg(); }

bool AdgRectangle::CheckView(const char* call) const {
  if (HasView()) return true;
  eng::Log(LogPrefix() + call + " before SetupADG; ignored");
  return false;
}

bool AdgRectangle::IsShowing() const {
  eng::IAdgAds* adg = Adg();
  return _view && adg && adg->IsOnScreen(_view);
}

void AdgRectangle::SetupADG() {
  eng::IAdgAds* adg = Adg();
  if (!adg) return;
  std::string name = _placement.logName;
  eng::Log(name + " Setup ADG Rectangle");
  // A repeated set-up destroys the earlier view first, because its id is overwritten below and the
  // view could then no longer be reached.
  if (_view) adg->Destroy(_view);
  eng::AdgViewConfig config;
  config.iosLocationId = iOSAdgUnitId;
  config.androidLocationId = AndroidAdgUnitId;
  config.adType = "RECT";
  config.margin = {0, 10, 0, -25};
  config.horizontal = "CENTER";
  config.vertical = _placement.vertical;
  config.callbackObjectName = _placement.callbackObject;
  config.hidden = true;
  config.testMode = TestMode();
  eng::AdgEvents events;
  events.receiveAd = _alive.Guard([this](const std::string& m) { ADGReceiveAd(m); });
  events.failedToReceiveAd = _alive.Guard([this](const std::string& m) { ADGFailedToReceiveAd(m); });
  events.exceedErrorLimit = _alive.Guard([this](const std::string& m) { ADGExceedErrorLimit(m); });
  events.needConnection = _alive.Guard([this](const std::string& m) { ADGNeedConnection(m); });
  _view = adg->Configure(std::move(config), std::move(events));
  eng::Log(name + " Init ADG Rectangle Ready ###");
  adg->InitView(_view);
}

// Callers must have checked HasView, since adg is used here without a null test. Setting the flag
// also keeps ADGReceiveAd from hiding a view that was shown before its first ad came.
void AdgRectangle::ShowView() {
  eng::IAdgAds* adg = Adg();
  if (!_initFlag) {
    eng::Log(LogPrefix() + "Init ADG Rectangle");
    _initFlag = true;
    adg->InitView(_view);
  }
  adg->Show(_view);
}

void AdgRectangle::HideADGRectangle() {
  if (CheckView("HideADGRectangle")) Adg()->Hide(_view);
}

void AdgRectangle::LoadADGRectangle() {
  if (!CheckView("LoadADGRectangle")) return;
  eng::IAdgAds* adg = Adg();
  eng::Log(LogPrefix() + "Show ADG Rectangle Resume");
  // ADGReceiveAd pauses the view after each ad, so it is resumed before the new load.
  adg->Resume(_view);
  eng::Log(LogPrefix() + "Show ADG Rectangle Load");
  adg->Load(_view);
}

void AdgRectangle::ADGReceiveAd(const std::string& msg) {
  eng::Log(LogPrefix() + "ADGReceiveAd msg = " + msg);
  if (!CheckView("ADGReceiveAd")) return;
  eng::IAdgAds* adg = Adg();
  if (!_initFlag) {
    adg->Hide(_view);
    _initFlag = true;
  }
  adg->Pause(_view);
}

// Each failure schedules one more load with the same delay, however often it fails. If the view is
// gone by then, LoadADGRectangle only logs.
void AdgRectangle::ADGFailedToReceiveAd(const std::string& msg) {
  eng::Log(LogPrefix() + "ADGFailedToReceiveAd msg = " + msg);
  _self.app().Invoke(&_self.gameObject(), kRetryDelay, [this] { LoadADGRectangle(); });
}

void AdgRectangle::ADGExceedErrorLimit(const std::string& msg) {
  eng::Log(LogPrefix() + "ADGExceedErrorLimit msg = " + msg);
}

void AdgRectangle::ADGNeedConnection(const std::string& msg) {
  eng::Log(LogPrefix() + "ADGNeedConnection msg = " + msg);
  _self.app().Invoke(&_self.gameObject(), kRetryDelay, [this] { LoadADGRectangle(); });
}

#include "ads/AdgTrapRectangleManager.h"

#include "ads/SdkAccess.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"

struct AdgTrapRectangleManager::View {
  eng::AdViewId id = 0;
};

namespace {
eng::IAdgAds* Adg() {
  eng::SdkServices* sdk = GameSdk();
  return sdk ? &sdk->adg() : nullptr;
}
}  // namespace

AdgTrapRectangleManager::AdgTrapRectangleManager() = default;
AdgTrapRectangleManager::~AdgTrapRectangleManager() = default;

void AdgTrapRectangleManager::Awake() {
  if (!RegisterInstance()) return;
  iOSAdgUnitId = GameAdvertisementData().IOS.ADGENE_RECTANGLE;
  AndroidAdgUnitId = GameAdvertisementData().ANDROID.ADGENE_RECTANGLE;
}

void AdgTrapRectangleManager::OnDestroy() {
  if (_view && eng::App::Current())
    if (eng::IAdgAds* adg = Adg()) adg->Destroy(_view->id);
  _view.reset();
  ReleaseInstance();
}

bool AdgTrapRectangleManager::IsShowing() const {
  eng::IAdgAds* adg = Adg();
  return adg && _view && adg->IsOnScreen(_view->id);
}

void AdgTrapRectangleManager::SetupADG() {
  eng::IAdgAds* adg = Adg();
  if (!adg) return;
  eng::Log("ADG Trap Setup ADG Rectangle");
  if (_view) adg->Destroy(_view->id);
  eng::AdgViewConfig config;
  config.iosLocationId = iOSAdgUnitId;
  config.androidLocationId = AndroidAdgUnitId;
  config.adType = "RECT";
  config.margin = {0, 10, 0, -25};
  config.horizontal = "CENTER";
  config.vertical = "CENTER";
  config.callbackObjectName = "AdgTrapRectangleManager";
  config.hidden = true;
  config.testMode = false;  // the trap view never asks for test ads
  eng::AdgEvents events;
  events.receiveAd = _alive.Guard([this](const std::string& m) { ADGReceiveAd(m); });
  events.failedToReceiveAd = _alive.Guard([this](const std::string& m) { ADGFailedToReceiveAd(m); });
  events.exceedErrorLimit = _alive.Guard([this](const std::string& m) { ADGExceedErrorLimit(m); });
  events.needConnection = _alive.Guard([this](const std::string& m) { ADGNeedConnection(m); });
  _view = std::make_unique<View>();
  _view->id = adg->Configure(std::move(config), std::move(events));
  eng::Log("ADG Trap Init ADG Rectangle Ready ###");
  adg->InitView(_view->id);
}

void AdgTrapRectangleManager::ShowADGRectangle(int type) {
  eng::Log("ADG Trap : Show ADG Rectangle Type : " + std::to_string(type));
  eng::IAdgAds* adg = Adg();
  if (!adg) return;
  if (!_view) {
    eng::LogWarning("ADG Trap : the view was never set up (SetupADG); nothing shown");
    return;
  }
  if (type != 0) {
    eng::Log("ADG Trap : Show ADG Rectangle Trap");
    adg->SetPosition(_view->id, "CENTER", "CENTER");
  } else {
    eng::Log("ADG Trap : Show ADG Rectangle Normal");
    adg->SetPosition(_view->id, "CENTER", "BOTTOM");
  }
  adg->SetEasyPositioning(_view->id, true);
  if (!adg_init_flag) {
    eng::Log("ADG Trap : Init ADG Rectangle");
    adg_init_flag = true;
    adg->InitView(_view->id);
  }
  adg->Show(_view->id);
}

void AdgTrapRectangleManager::HideADGRectangle() {
  eng::IAdgAds* adg = Adg();
  if (adg && _view) adg->Hide(_view->id);
}

void AdgTrapRectangleManager::LoadADGRectangle() {
  eng::IAdgAds* adg = Adg();
  if (!adg || !_view) return;
  eng::Log("ADG Trap : Show ADG Rectangle Resume");
  adg->Resume(_view->id);
  eng::Log("ADG Trap : Show ADG Rectangle Load");
  adg->Load(_view->id);
}

void AdgTrapRectangleManager::ADGReceiveAd(const std::string& msg) {
  eng::Log("ADG Trap : ADGReceiveAd msg = " + msg);
  eng::IAdgAds* adg = Adg();
  if (!adg || !_view) return;
  if (!adg_init_flag) {
    adg->Hide(_view->id);
    adg_init_flag = true;
  }
  adg->Pause(_view->id);
}

void AdgTrapRectangleManager::ADGFailedToReceiveAd(const std::string& msg) {
  eng::Log("ADG Trap : ADGFailedToReceiveAd msg = " + msg);
  app().Invoke(&gameObject(), kRetryDelay, [this] { LoadADGRectangle(); });
}

void AdgTrapRectangleManager::ADGExceedErrorLimit(const std::string& msg) {
  eng::Log("ADG Trap : ADGExceedErrorLimit msg = " + msg);
}

void AdgTrapRectangleManager::ADGNeedConnection(const std::string& msg) {
  eng::Log("ADG Trap : ADGNeedConnection msg = " + msg);
  app().Invoke(&gameObject(), kRetryDelay, [this] { LoadADGRectangle(); });
}

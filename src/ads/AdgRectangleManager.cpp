#include "ads/AdgRectangleManager.h"

#include "ads/SdkAccess.h"
#include "engine/scene/FieldSet.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"

namespace {
eng::IAdgAds* Adg() {
  eng::SdkServices* sdk = GameSdk();
  return sdk ? &sdk->adg() : nullptr;
}
}  // namespace

void AdgRectangleManager::DeclareFields(eng::FieldSet& f) { f.Add("isEnableTest", isEnableTest); }

void AdgRectangleManager::Awake() {
  if (!RegisterInstance()) return;
  // One manager per run: a new scene starts with the view not yet initialised.
  adg_init_flag = false;
  const eng::AdvertisementData& ads = GameAdvertisementData();
  iOSAdgUnitId = ads.IOS.ADGENE_RECTANGLE;
  AndroidAdgUnitId = ads.ANDROID.ADGENE_RECTANGLE;
}

void AdgRectangleManager::OnDestroy() {
  if (_view && eng::App::Current())
    if (eng::IAdgAds* adg = Adg()) adg->Destroy(_view);
  _view = 0;
  ReleaseInstance();
}

bool AdgRectangleManager::HasView(const char* call) const {
  if (_view && Adg()) return true;
  eng::Log(std::string("ADG : ") + call + " before SetupADG; ignored");
  return false;
}

bool AdgRectangleManager::IsShowing() const {
  eng::IAdgAds* adg = Adg();
  return _view && adg && adg->IsOnScreen(_view);
}

void AdgRectangleManager::SetupADG() {
  eng::IAdgAds* adg = Adg();
  if (!adg) return;
  eng::Log("ADG Setup ADG Rectangle");
  if (_view) adg->Destroy(_view);
  eng::AdgViewConfig config;
  config.iosLocationId = iOSAdgUnitId;
  config.androidLocationId = AndroidAdgUnitId;
  config.adType = "RECT";
  config.margin = {0, 10, 0, -25};
  config.horizontal = "CENTER";
  config.vertical = "BOTTOM";
  config.callbackObjectName = "AdgRectangleManager";
  config.hidden = true;
  config.testMode = isEnableTest;
  eng::AdgEvents events;
  events.receiveAd = _alive.Guard([this](const std::string& m) { ADGReceiveAd(m); });
  events.failedToReceiveAd = _alive.Guard([this](const std::string& m) { ADGFailedToReceiveAd(m); });
  events.exceedErrorLimit = _alive.Guard([this](const std::string& m) { ADGExceedErrorLimit(m); });
  events.needConnection = _alive.Guard([this](const std::string& m) { ADGNeedConnection(m); });
  _view = adg->Configure(std::move(config), std::move(events));
  eng::Log("ADG Init ADG Rectangle Ready ###");
  adg->InitView(_view);
}

void AdgRectangleManager::ShowADGRectangle(int type) {
  eng::Log("ADG : Show ADG Rectangle Type : " + std::to_string(type));
  if (!HasView("ShowADGRectangle")) return;
  eng::IAdgAds* adg = Adg();
  if (GamePlatform() == "IOS") adg->SetEasyPositioning(_view, true);
  if (!adg_init_flag) {
    eng::Log("ADG : Init ADG Rectangle");
    adg_init_flag = true;
    adg->InitView(_view);
  }
  adg->Show(_view);
}

void AdgRectangleManager::HideADGRectangle() {
  if (HasView("HideADGRectangle")) Adg()->Hide(_view);
}

void AdgRectangleManager::LoadADGRectangle() {
  if (!HasView("LoadADGRectangle")) return;
  eng::IAdgAds* adg = Adg();
  eng::Log("ADG : Show ADG Rectangle Resume");
  adg->Resume(_view);
  eng::Log("ADG : Show ADG Rectangle Load");
  adg->Load(_view);
}

void AdgRectangleManager::ADGReceiveAd(const std::string& msg) {
  eng::Log("ADG : ADGReceiveAd msg = " + msg);
  if (!HasView("ADGReceiveAd")) return;
  eng::IAdgAds* adg = Adg();
  if (!adg_init_flag) {
    adg->Hide(_view);
    adg_init_flag = true;
  }
  adg->Pause(_view);
}

void AdgRectangleManager::ADGFailedToReceiveAd(const std::string& msg) {
  eng::Log("ADG : ADGFailedToReceiveAd msg = " + msg);
  app().Invoke(&gameObject(), kRetryDelay, [this] { LoadADGRectangle(); });
}

void AdgRectangleManager::ADGExceedErrorLimit(const std::string& msg) {
  eng::Log("ADG : ADGExceedErrorLimit msg = " + msg);
}

void AdgRectangleManager::ADGNeedConnection(const std::string& msg) {
  eng::Log("ADG : ADGNeedConnection msg = " + msg);
  app().Invoke(&gameObject(), kRetryDelay, [this] { LoadADGRectangle(); });
}

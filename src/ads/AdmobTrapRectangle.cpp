#include "ads/AdmobTrapRectangle.h"

#include "ads/SdkAccess.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"

struct AdmobTrapRectangle::View {
  eng::AdViewId id = 0;
};

AdmobTrapRectangle::AdmobTrapRectangle(eng::Component& self, Unit unit) : _self(self), _unit(unit) {}

AdmobTrapRectangle::~AdmobTrapRectangle() = default;

const std::string& AdmobTrapRectangle::UnitId() const {
  return GamePlatform() == "IOS" ? iOSAdUnitId : AndroidAdUnitId;
}

void AdmobTrapRectangle::TakeIdsFromSettings() {
  const eng::AdvertisementData& ads = GameAdvertisementData();
  auto pick = [this](const eng::AdvertisementRecord& r) -> const std::string& {
    return _unit.settingsIndex == 1 ? r.ADMOB_RECTANGLE
           : _unit.settingsIndex == 2 ? r.ADMOB_RECTANGLE_2
                                      : r.ADMOB_RECTANGLE_3;
  };
  iOSAdUnitId = pick(ads.IOS);
  AndroidAdUnitId = pick(ads.ANDROID);
  std::string n = std::to_string(_unit.settingsIndex);
  eng::Log("Admob Trap Rectangle iOS Id " + n + ":" + iOSAdUnitId);
  eng::Log("Admob Trap Rectangle Android Id " + n + ":" + AndroidAdUnitId);
}

bool AdmobTrapRectangle::HasView() const { return _view && _view->id != 0; }

bool AdmobTrapRectangle::IsShowing() const {
  eng::SdkServices* sdk = GameSdk();
  return sdk && HasView() && sdk->bannerViews().IsOnScreen(_view->id);
}

void AdmobTrapRectangle::Setup() {
  eng::SdkServices* sdk = GameSdk();
  if (!sdk) return;
  eng::Log(std::string("### Admob Trap Setup Rectangle ") + _unit.ordinal);
  isLoaded = false;
  if (_unit.debugIds && GameManager::Exists() && GameManager::Instance()->IsAdmobDebugMode) {
    iOSAdUnitId = AndroidAdUnitId = sdk->bannerViews().testUnitId();
    eng::Log("Admob Trap Rectangle iOS Id Debug : " + iOSAdUnitId);
    eng::Log("Admob Trap Rectangle Android Id Debug : " + AndroidAdUnitId);
  }
  ReleaseView();
  eng::IBannerViewAds& views = sdk->bannerViews();
  _view = std::make_unique<View>();
  _view->id = views.CreateView(UnitId(), eng::AdSize::MediumRectangle(), eng::AdViewPosition::Center);
  eng::BannerViewEvents events;
  events.loaded = _alive.Guard([this](eng::AdViewId) { HandleAdLoaded(); });
  events.failedToLoad =
      _alive.Guard([this](eng::AdViewId, const std::string& message) { HandleFailedToReceiveAd(message); });
  events.opened = [](eng::AdViewId) { eng::Log("### Admob Trap HandleAdOpened event received"); };
  events.closed = [](eng::AdViewId) { eng::Log("### Admob Trap HandleAdClosed event received"); };
  events.leavingApplication = [](eng::AdViewId) {
    eng::Log("### Admob Trap HandleAdLeavingApplication event received");
  };
  views.SetEvents(_view->id, std::move(events));
  views.Load(_view->id);
  views.Hide(_view->id);
}

void AdmobTrapRectangle::ShowRectangle() {
  if (!isLoaded || !HasView()) return;
  eng::SdkServices* sdk = GameSdk();
  if (!sdk) return;
  // Measured for the log only: the view places itself in the middle of the screen.
  if (GameManager::Exists()) {
    if (eng::GameObject* canvas = _self.app().scene().Find("Canvas")) {
      eng::Vec2 size = GameManager::Instance()->GetRectSize(*canvas);
      eng::Log("### Admob Trap Canvas Size = " + std::to_string(size.x) + " x " + std::to_string(size.y));
    }
  }
  eng::Log(std::string("### ShowRectangle Trap ") + _unit.ordinal + " = RectangleManager");
  sdk->bannerViews().Show(_view->id);
}

void AdmobTrapRectangle::HideRectangle() {
  if (!isLoaded || !HasView()) return;
  eng::SdkServices* sdk = GameSdk();
  if (!sdk) return;
  eng::Log(std::string("### HideRectangle Trap ") + _unit.ordinal + " = RectangleManager");
  sdk->bannerViews().Hide(_view->id);
  sdk->bannerViews().Load(_view->id);
}

void AdmobTrapRectangle::ReloadRectangle() {
  eng::SdkServices* sdk = GameSdk();
  if (sdk && HasView()) sdk->bannerViews().Load(_view->id);
}

void AdmobTrapRectangle::ShowTrap() {
  eng::SdkServices* sdk = GameSdk();
  if (sdk && HasView()) sdk->bannerViews().Show(_view->id);
}

void AdmobTrapRectangle::WaitTrapRectangle(float wait, std::function<void()> action) {
  _self.app().Invoke(&_self.gameObject(), wait, std::move(action));
}

void AdmobTrapRectangle::HandleAdLoaded() {
  eng::Log(std::string("### Admob Trap HandleAdLoaded event received ") + _unit.ordinal);
  isLoaded = true;
  eng::SdkServices* sdk = GameSdk();
  if (sdk && HasView()) sdk->bannerViews().Hide(_view->id);
}

// Only the first unit tries again; the second and third stay empty for the run.
void AdmobTrapRectangle::HandleFailedToReceiveAd(const std::string& message) {
  eng::Log(std::string("### Admob Trap HandleFailedToReceiveAd event received with message ") + _unit.ordinal +
           " : " + message);
  isLoaded = false;
  if (_unit.retryAfterFailure) _self.app().Invoke(&_self.gameObject(), kRetryDelay, [this] { Setup(); });
}

void AdmobTrapRectangle::ReleaseView() {
  if (!HasView()) return;
  if (eng::App::Current())
    if (eng::SdkServices* sdk = GameSdk()) sdk->bannerViews().Destroy(_view->id);
  _view.reset();
}

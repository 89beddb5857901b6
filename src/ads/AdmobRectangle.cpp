#include "ads/AdmobRectangle.h"

#include "ads/SdkAccess.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"

namespace {
eng::IBannerViewAds* Views() {
  eng::SdkServices* sdk = GameSdk();
  return sdk ? &sdk->bannerViews() : nullptr;
}

std::string Measure(eng::Vec2 v) { return std::to_string(v.x) + " x " + std::to_string(v.y); }
}  // namespace

AdmobRectangle::AdmobRectangle(eng::Component& self, Unit unit) : _self(self), _unit(unit) {}

AdmobRectangle::~AdmobRectangle() = default;

eng::AdViewId AdmobRectangle::RequestView(const std::string& unitId, eng::BannerViewEvents events) {
  eng::IBannerViewAds* views = Views();
  if (!views) return 0;
  eng::AdViewId view = views->CreateView(unitId, eng::AdSize::MediumRectangle(), eng::AdViewPosition::BottomCenter);
  views->SetEvents(view, std::move(events));
  views->Load(view);
  views->Hide(view);
  return view;
}

void AdmobRectangle::LogCanvasMeasures(eng::Component& self) {
  eng::GameObject* canvas = self.app().scene().Find("Canvas");
  if (!canvas || !GameManager::Exists()) return;
  eng::Vec2 size = GameManager::Instance()->GetRectSize(*canvas);
  eng::Log("### Admob Canvas Size = " + Measure(size) + " / sizeDelta = " + Measure(canvas->rect().sizeDelta()) +
           " / Screen.width = " + std::to_string(self.app().config().windowWidth));
}

const std::string& AdmobRectangle::UnitId() const {
  return GamePlatform() == "IOS" ? iOSAdUnitId : AndroidAdUnitId;
}

bool AdmobRectangle::IsShowing() const {
  eng::IBannerViewAds* views = Views();
  return views && HasView() && views->IsOnScreen(_rectangleView);
}

void AdmobRectangle::TakeIdsFromSettings() {
  const eng::AdvertisementData& ads = GameAdvertisementData();
  auto pick = [this](const eng::AdvertisementRecord& r) -> const std::string& {
    return _unit.settingsIndex == 2 ? r.ADMOB_RECTANGLE_2 : r.ADMOB_RECTANGLE_3;
  };
  iOSAdUnitId = pick(ads.IOS);
  AndroidAdUnitId = pick(ads.ANDROID);
  std::string n = std::to_string(_unit.settingsIndex);
  eng::Log("Admob Rectangle Ios Id " + n + ":" + iOSAdUnitId);
  eng::Log("Admob Rectangle Android Id " + n + ":" + AndroidAdUnitId);
}

void AdmobRectangle::Setup() {
  eng::Log(std::string("### Admob Setup Rectangle ") + _unit.ordinal);
  isLoaded = false;
  ReleaseView();
  eng::BannerViewEvents events;
  events.loaded = _alive.Guard([this](eng::AdViewId) { HandleAdLoaded(); });
  events.failedToLoad =
      _alive.Guard([this](eng::AdViewId, const std::string& message) { HandleFailedToReceiveAd(message); });
  std::string ordinal = _unit.ordinal;
  events.opened = [ordinal](eng::AdViewId) { eng::Log("### Admob HandleAdOpened event received " + ordinal); };
  events.closed = [ordinal](eng::AdViewId) { eng::Log("### Admob HandleAdClosed event received " + ordinal); };
  events.leavingApplication = [ordinal](eng::AdViewId) {
    eng::Log("### Admob HandleAdLeavingApplication event received " + ordinal);
  };
  _rectangleView = RequestView(UnitId(), std::move(events));
}

void AdmobRectangle::ShowRectangle() {
  LogCanvasMeasures(_self);
  if (!isLoaded || !HasView()) return;
  eng::Log(std::string("### Admob ShowRectangle = RectangleManager") + _unit.ordinal + " = Show");
  if (eng::IBannerViewAds* views = Views()) views->Show(_rectangleView);
}

void AdmobRectangle::HideRectangle() {
  if (!isLoaded || !HasView()) return;
  eng::IBannerViewAds* views = Views();
  if (!views) return;
  eng::Log(std::string("### Admob HideRectangle = RectangleManager") + _unit.ordinal + " == Reload Rectangle");
  views->Hide(_rectangleView);
  views->Load(_rectangleView);
}

void AdmobRectangle::ReloadRectangle() {
  eng::IBannerViewAds* views = Views();
  if (views && HasView()) views->Load(_rectangleView);
}

void AdmobRectangle::HandleAdLoaded() {
  eng::Log(std::string("### Admob HandleAdLoaded event received ") + _unit.ordinal);
  isLoaded = true;
  if (eng::IBannerViewAds* views = Views(); views && HasView()) views->Hide(_rectangleView);
}

void AdmobRectangle::HandleFailedToReceiveAd(const std::string& message) {
  eng::Log(std::string("### Admob HandleFailedToReceiveAd event received ") + _unit.ordinal +
           " with message : " + message);
  isLoaded = false;
  _self.app().Invoke(&_self.gameObject(), kRetryDelay, [this] { Setup(); });
}

void AdmobRectangle::ReleaseView() {
  if (!HasView()) return;
  if (eng::App::Current())
    if (eng::IBannerViewAds* views = Views()) views->Destroy(_rectangleView);
  _rectangleView = 0;
}

/*
 * Runs one AdMob medium rectangle: Setup requests a hidden view, the load events set or clear
 * isLoaded, and ShowRectangle shows the view only while that flag is true. Hiding a loaded view
 * also requests its next ad. TakeIdsFromSettings must run before Setup, which passes on the id of
 * the current platform.
 */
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

// Indexes 1 and 2 pick the first two ids; any other value falls to the third.
const std::string& IdOf(const eng::AdvertisementRecord& r, int settingsIndex) {
  return settingsIndex == 1 ? r.ADMOB_RECTANGLE : settingsIndex == 2 ? r.ADMOB_RECTANGLE_2 : r.ADMOB_RECTANGLE_3;
}

AdmobRectangle::Lines NormalLines(const AdmobRectangle::Unit& unit) {
  std::string o = unit.ordinal;
  std::string n = std::to_string(unit.settingsIndex);
  AdmobRectangle::Lines l;
  l.iosId = "Admob Rectangle Ios Id " + n + ":";
  l.androidId = "Admob Rectangle Android Id " + n + ":";
  l.iosDebugId = "Admob Rectangle iOS Id Debug : ";
  l.androidDebugId = "Admob Rectangle Android Id Debug : ";
  l.setup = "### Admob Setup Rectangle " + o;
  l.show = "### Admob ShowRectangle = RectangleManager" + o + " = Show";
  l.hide = "### Admob HideRectangle = RectangleManager" + o + " == Reload Rectangle";
  l.loaded = "### Admob HandleAdLoaded event received " + o;
  l.failed = "### Admob HandleFailedToReceiveAd event received " + o + " with message : ";
  l.opened = "### Admob HandleAdOpened event received " + o;
  l.closed = "### Admob HandleAdClosed event received " + o;
  l.leavingApplication = "### Admob HandleAdLeavingApplication event received " + o;
  return l;
}
}  // namespace

AdmobRectangle::AdmobRectangle(eng::Component& self, Unit unit)
    : AdmobRectangle(self, unit, eng::AdViewPosition::BottomCenter, NormalLines(unit)) {}

AdmobRectangle::AdmobRectangle(eng::Component& self, Unit unit, eng::AdViewPosition position, Lines lines)
    : _self(self), _unit(unit), _position(position), _lines(std::move(lines)) {}

AdmobRectangle::~AdmobRectangle() = default;

// Events are attached before Load so that no result can arrive without a handler. Hide follows
// because the view must stay off screen until a show asks for it. Returns 0 when there is no SDK.
eng::AdViewId AdmobRectangle::RequestView(const std::string& unitId, eng::BannerViewEvents events,
                                          eng::AdViewPosition position) {
  eng::IBannerViewAds* views = Views();
  if (!views) return 0;
  eng::AdViewId view = views->CreateView(unitId, eng::AdSize::MediumRectangle(), position);
  views->SetEvents(view, std::move(events));
  views->Load(view);
  views->Hide(view);
  return view;
}

// Only logs, and needs both an object named "Canvas" and a GameManager; if either is missing it
// returns silently.
void AdmobRectangle::LogCanvasMeasures(eng::Component& self) {
  eng::GameObject* canvas = self.app().scene().Find("Canvas");
  if (!canvas || !GameManager::Exists()) return;
  eng::Vec2 size = GameManager::Instance()->GetRectSize(*canvas);
  eng::Log("### Admob Canvas Size = " + Measure(size) + " / sizeDelta = " + Measure(canvas->rect().sizeDelta()) +
           " / Screen.width = " + std::to_string(self.app().config().windowWidth));
}

// Any platform other than "IOS" gets the Android id.
const std::string& AdmobRectangle::UnitId() const {
  return GamePlatform() == "IOS" ? iOSAdUnitId : AndroidAdUnitId;
}

bool AdmobRectangle::IsShowing() const {
  eng::IBannerViewAds* views = Views();
  return views && HasView() && views->IsOnScreen(_rectangleView);
}

void AdmobRectangle::TakeIdsFromSettings() {
  const eng::AdvertisementData& ads = GameAdvertisementData();
  iOSAdUnitId = IdOf(ads.IOS, _unit.settingsIndex);
  AndroidAdUnitId = IdOf(ads.ANDROID, _unit.settingsIndex);
  eng::Log(_lines.iosId + iOSAdUnitId);
  eng::Log(_lines.androidId + AndroidAdUnitId);
}

// A new set-up starts unloaded, so ShowRectangle shows nothing until the new view reports an ad.
// The order below matters: debug ids replace the settings' ids before UnitId() is read, and the
// old view is released before its id is overwritten.
void AdmobRectangle::Setup() {
  eng::Log(_lines.setup);
  isLoaded = false;
  eng::IBannerViewAds* views = Views();
  if (views && _unit.debugIds && GameManager::Exists() && GameManager::Instance()->IsAdmobDebugMode) {
    iOSAdUnitId = AndroidAdUnitId = views->testUnitId();
    eng::Log(_lines.iosDebugId + iOSAdUnitId);
    eng::Log(_lines.androidDebugId + AndroidAdUnitId);
  }
  ReleaseView();
  eng::BannerViewEvents events;
  events.loaded = _alive.Guard([this](eng::AdViewId) { HandleAdLoaded(); });
  events.failedToLoad =
      _alive.Guard([this](eng::AdViewId, const std::string& message) { HandleFailedToReceiveAd(message); });
  // These three handlers hold a copy of their log line and never touch this object, so they go
  // without the guard that the two above need.
  events.opened = [line = _lines.opened](eng::AdViewId) { eng::Log(line); };
  events.closed = [line = _lines.closed](eng::AdViewId) { eng::Log(line); };
  events.leavingApplication = [line = _lines.leavingApplication](eng::AdViewId) { eng::Log(line); };
  _rectangleView = RequestView(UnitId(), std::move(events), _position);
}

// A call made before an ad has loaded is dropped, not remembered: HandleAdLoaded does not show the
// view later.
void AdmobRectangle::ShowRectangle() {
  LogCanvasMeasures(_self);
  if (isLoaded) ShowView();
}

void AdmobRectangle::ShowView() {
  if (!HasView()) return;
  eng::Log(_lines.show);
  if (eng::IBannerViewAds* views = Views()) views->Show(_rectangleView);
}

void AdmobRectangle::HideRectangle() {
  eng::IBannerViewAds* views = Views();
  if (!views || !HasView()) return;
  // A view whose last load failed can still be on screen with its earlier ad
  // (shown while that load was under way): it goes too. Only a loaded unit
  // loads afresh; a failed one is set up again on its own.
  views->Hide(_rectangleView);
  if (!isLoaded) return;
  eng::Log(_lines.hide);
  // isLoaded is left true while this load runs, so a show in the meantime still goes through.
  views->Load(_rectangleView);
}

void AdmobRectangle::ReloadRectangle() {
  eng::IBannerViewAds* views = Views();
  if (views && HasView()) views->Load(_rectangleView);
}

// Hides the view on each load, so an ad that arrives while the view is showing takes it off screen
// until the next show.
void AdmobRectangle::HandleAdLoaded() {
  eng::Log(_lines.loaded);
  isLoaded = true;
  if (eng::IBannerViewAds* views = Views(); views && HasView()) views->Hide(_rectangleView);
}

// Clearing isLoaded blocks both ShowRectangle and the reload in HideRectangle. A unit with
// retryAfterFailure builds a whole new view through Setup after kRetryDelay; another stays
// unloaded until a later Setup or ReloadRectangle brings an ad.
void AdmobRectangle::HandleFailedToReceiveAd(const std::string& message) {
  eng::Log(_lines.failed + message);
  isLoaded = false;
  if (_unit.retryAfterFailure) _self.app().Invoke(&_self.gameObject(), kRetryDelay, [this] { Setup(); });
}

// The id is cleared even when no app is running to destroy the view, so the old id is not used
// again.
void AdmobRectangle::ReleaseView() {
  if (!HasView()) return;
  if (eng::App::Current())
    if (eng::IBannerViewAds* views = Views()) views->Destroy(_rectangleView);
  _rectangleView = 0;
}

/*
 * Creates, shows, hides and reloads the AdMob views of the normal rectangle placement. Awake reads
 * the unit ids, and Setup then builds one view per position with callbacks that lead back to
 * HandleAdLoaded or HandleFailedToReceiveAd. Those two handlers maintain isLoaded, which gates
 * ShowRectangle, and isLoading, which marks a scheduled retry. The view service is looked up on
 * each use, and the calls that need it do nothing when it is absent.
 */
#include "ads/RectangleManager.h"

#include "ads/AdmobRectangle.h"
#include "ads/SdkAccess.h"
#include "core/GameManager.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"

void RectangleManager::Awake() {
  if (!RegisterInstance()) return;
  const eng::AdvertisementData& ads = GameAdvertisementData();
  iOSAdUnitId = ads.IOS.ADMOB_RECTANGLE;
  AndroidAdUnitId = ads.ANDROID.ADMOB_RECTANGLE;
  eng::Log("Admob Rectangle iOS Id 1:" + iOSAdUnitId);
  eng::Log("Admob Rectangle Android Id 1:" + AndroidAdUnitId);
}

void RectangleManager::OnDestroy() {
  DestroyViews();
  ReleaseInstance();
}

eng::IBannerViewAds* RectangleManager::Views() const {
  eng::SdkServices* sdk = GameSdk();
  return sdk ? &sdk->bannerViews() : nullptr;
}

// A platform other than "IOS" gets the Android id, which includes the fallback GamePlatform gives
// when no app runs.
const std::string& RectangleManager::UnitId() const {
  return GamePlatform() == "IOS" ? iOSAdUnitId : AndroidAdUnitId;
}

bool RectangleManager::IsShowing(RectanglePosition position) const {
  eng::IBannerViewAds* views = Views();
  return views && position >= 0 && size_t(position) < rectangleViewList.size() &&
         views->IsOnScreen(rectangleViewList[position]);
}

void RectangleManager::Setup() {
  eng::Log("### Admob Setup Rectangle");
  // Clearing isLoading lets a failure of the new views schedule the next retry; left true,
  // HandleFailedToReceiveAd would return early.
  isLoaded = false;
  isLoading = false;
  eng::IBannerViewAds* views = Views();
  if (!views) return;
  if (GameManager::Exists() && GameManager::Instance()->IsAdmobDebugMode) {
    iOSAdUnitId = AndroidAdUnitId = views->testUnitId();
    eng::Log("Admob Rectangle iOS Id Debug : " + iOSAdUnitId);
    eng::Log("Admob Rectangle Android Id Debug : " + AndroidAdUnitId);
  }
  // The list must be emptied first, because positions index it: appending to three old views would
  // put the new ones at 3 to 5, while ShowRectangle(AfterResult) would still address old view 0.
  if (!rectangleViewList.empty()) {
    eng::Log("### Admob rectangleViewList.Count : " + std::to_string(rectangleViewList.size()));
    DestroyViews();
  }
  for (int i = 0; i < Count; ++i) {
    eng::BannerViewEvents events;
    events.loaded = _alive.Guard([this](eng::AdViewId) { HandleAdLoaded(); });
    events.failedToLoad =
        _alive.Guard([this](eng::AdViewId, const std::string& message) { HandleFailedToReceiveAd(message); });
    events.opened = [](eng::AdViewId) { eng::Log("### Admob HandleAdOpened event received"); };
    events.closed = [](eng::AdViewId) { eng::Log("### Admob HandleAdClosed event received"); };
    events.leavingApplication = [](eng::AdViewId) { eng::Log("### Admob HandleAdLeavingApplication event received"); };
    rectangleViewList.push_back(AdmobRectangle::RequestView(UnitId(), std::move(events)));
  }
}

void RectangleManager::ShowRectangle(RectanglePosition position) {
  if (!isLoaded) return;
  // After Setup the list holds three views, so 0 to 2 pass, while Count (3) is refused before it
  // can index past the end.
  if (position < 0 || size_t(position) >= rectangleViewList.size()) {
    eng::LogWarning("RectangleManager: no view for position " + std::to_string(int(position)));
    return;
  }
  AdmobRectangle::LogCanvasMeasures(*this);
  eng::Log("### Admob ShowRectangle = RectangleManager = Show");
  if (eng::IBannerViewAds* views = Views()) views->Show(rectangleViewList[position]);
}

void RectangleManager::HideRectangleAll() {
  if (rectangleViewList.empty()) return;
  eng::IBannerViewAds* views = Views();
  if (!views) return;
  for (eng::AdViewId view : rectangleViewList) {
    eng::Log("### Admob HideRectangle = RectangleManager == Reload Rectangle ALL");
    // Hiding comes before loading so that the old ad leaves the screen at once. When the new ad
    // arrives, HandleAdLoaded hides the views again, so it waits unseen for the next
    // ShowRectangle.
    views->Hide(view);
    views->Load(view);
  }
}

void RectangleManager::HideRectangle(RectanglePosition position) {
  eng::IBannerViewAds* views = Views();
  if (!views || position < 0 || size_t(position) >= rectangleViewList.size()) return;
  eng::Log("### Admob HideRectangle = RectangleManager == Reload Rectangle");
  views->Hide(rectangleViewList[position]);
  views->Load(rectangleViewList[position]);
}

// Does not hide the view itself; one that is on screen stays there until a load event reaches
// HideAll.
void RectangleManager::ReloadRectangle(RectanglePosition position) {
  eng::IBannerViewAds* views = Views();
  if (views && position >= 0 && size_t(position) < rectangleViewList.size()) views->Load(rectangleViewList[position]);
}

void RectangleManager::ReloadRectangleAll(RectanglePosition position) { ReloadRectangle(position); }

// Any view loading hides them all, the one on screen too.
void RectangleManager::HandleAdLoaded() {
  eng::Log("### Admob HandleAdLoaded event received");
  isLoaded = true;
  isLoading = false;
  HideAll();
}

void RectangleManager::HandleFailedToReceiveAd(const std::string& message) {
  eng::Log("### Admob HandleFailedToReceiveAd event received with message : " + message);
  // One failing view closes ShowRectangle for all three positions until some view loads again.
  isLoaded = false;
  // If all three views fail in a row, the first failure schedules Setup and the other two stop
  // here, so one retry rebuilds the whole set.
  if (isLoading) return;
  isLoading = true;
  app().Invoke(&gameObject(), kRetryDelay, [this] { Setup(); });
}

void RectangleManager::HideAll() {
  if (eng::IBannerViewAds* views = Views())
    for (eng::AdViewId view : rectangleViewList) views->Hide(view);
}

void RectangleManager::DestroyViews() {
  // The app is tested before Views() because GameSdk logs an error when no app runs. The ids are
  // dropped in either case.
  if (eng::App::Current())
    if (eng::IBannerViewAds* views = Views())
      for (eng::AdViewId view : rectangleViewList) views->Destroy(view);
  rectangleViewList.clear();
}

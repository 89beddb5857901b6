/*
 * Keeps at most one Pangle express banner, known by its handle mExpressBannerAd, where 0 means
 * none. LoadBannerAd fills the handle when the SDK answers, ShowBannerAd puts that banner on
 * screen, and a dislike or ReleaseView sets it back to 0. A load must therefore have been answered
 * before a show has any effect; until then ShowBannerAd only logs.
 */
#include "ads/PangleExpressBanner.h"

#include "ads/SdkAccess.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"

namespace {
eng::IPangleAds* Pangle() {
  eng::SdkServices* sdk = GameSdk();
  return sdk ? &sdk->pangle() : nullptr;
}
}  // namespace

PangleExpressBanner::PangleExpressBanner(const char* logName, eng::AdViewPosition position)
    : _logName(logName), _position(position) {}

PangleExpressBanner::~PangleExpressBanner() = default;

void PangleExpressBanner::TakeIdsFromSettings() {
  const eng::AdvertisementData& ads = GameAdvertisementData();
  iOSCodeId = ads.IOS.PANGLE_APPID;
  AndroidCodeId = ads.ANDROID.PANGLE_APPID;
  iOSPlacementId = ads.IOS.PANGLE_RECTANGLE;
  AndroidPlacementId = ads.ANDROID.PANGLE_RECTANGLE;
  // Already resolved for the platform here, whereas the rectangle ids are kept for both and chosen
  // in PlacementId.
  BannerPlacementId = PlatformAdvertisement().PANGLE_BANNER;
}

const std::string& PangleExpressBanner::PlacementId() const {
  return GamePlatform() == "IOS" ? iOSPlacementId : AndroidPlacementId;
}

// A nonzero handle is not enough: the SDK is also asked whether that banner still exists.
bool PangleExpressBanner::HasExpressBannerAd() const {
  eng::IPangleAds* pangle = Pangle();
  return mExpressBannerAd && pangle && pangle->Exists(mExpressBannerAd);
}

bool PangleExpressBanner::IsShowing() const {
  eng::IPangleAds* pangle = Pangle();
  return mExpressBannerAd && pangle && pangle->IsOnScreen(mExpressBannerAd);
}

void PangleExpressBanner::LoadBannerAd(int type) {
  eng::IPangleAds* pangle = Pangle();
  if (!pangle) return;
  // Only a banner on screen is dropped before the request. One that is kept but not showing stays
  // until its replacement has arrived, so a failed load does not lose it.
  if (IsShowing()) ReleaseView();
  eng::PangleAdRequest request;
  request.slotId = type == 1 ? PlacementId() : BannerPlacementId;
  request.expressSize = type == 1 ? eng::AdSize::MediumRectangle() : eng::AdSize::Banner();
  request.imageSize = {1080, 1920};
  request.adCount = 1;
  request.horizontal = true;
  eng::PangleLoadEvents events;
  events.loaded = _alive.Guard([this](const std::vector<eng::AdViewId>& ads) {
    eng::Log(std::string("### ") + _logName + " OnExpressAdLoad");
    // An empty answer leaves the kept banner as it was.
    if (ads.empty()) return;
    // The new banner replaces the kept one, also when that one is on screen.
    ReleaseView();
    mExpressBannerAd = ads.front();
  });
  std::string name = _logName;
  // Needs no guard: it holds its own copy of the name and does not touch this object.
  events.error = [name](int code, const std::string& message) {
    eng::Log("### " + name + " onExpressAdError: " + std::to_string(code) + " " + message);
  };
  pangle->LoadExpressBanner(request, std::move(events));
}

void PangleExpressBanner::ShowBannerAd() {
  eng::IPangleAds* pangle = Pangle();
  if (!pangle || !HasExpressBannerAd()) {
    eng::Log("mExpressBannerAd == nul");
    return;
  }
  pangle->SetSlideInterval(mExpressBannerAd, kSlideIntervalMs);
  std::string name = _logName;
  eng::PangleInteraction interaction;
  interaction.shown = [name](eng::AdViewId) { eng::Log("### " + name + " onAdShow"); };
  interaction.clicked = [name](eng::AdViewId) { eng::Log("### " + name + " onAdClicked"); };
  interaction.disliked = _alive.Guard([this](eng::AdViewId ad, int, const std::string& reason) {
    eng::Log(std::string("### ") + _logName + " onDislike: " + reason);
    // The dislike may concern a banner that has since been replaced. If 7 gave way to 9, a dislike
    // for 7 leaves 9 in place.
    if (ad == mExpressBannerAd) mExpressBannerAd = 0;
  });
  pangle->Show(mExpressBannerAd, _position, std::move(interaction));
}

void PangleExpressBanner::ReleaseView() {
  if (mExpressBannerAd && eng::App::Current())
    if (eng::IPangleAds* pangle = Pangle()) pangle->Destroy(mExpressBannerAd);
  // Reset even when there was no app or service to destroy the banner with, so a repeated release
  // does nothing.
  mExpressBannerAd = 0;
}

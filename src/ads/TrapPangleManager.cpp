#include "ads/TrapPangleManager.h"

#include "ads/SdkAccess.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"

struct TrapPangleManager::Banner {
  eng::AdViewId id = 0;
};

namespace {
eng::IPangleAds* Pangle() {
  eng::SdkServices* sdk = GameSdk();
  return sdk ? &sdk->pangle() : nullptr;
}
}  // namespace

TrapPangleManager::TrapPangleManager() = default;
TrapPangleManager::~TrapPangleManager() = default;

void TrapPangleManager::Awake() {
  if (!RegisterInstance()) return;
  const eng::AdvertisementData& ads = GameAdvertisementData();
  iOSCodeId = ads.IOS.PANGLE_APPID;
  AndroidCodeId = ads.ANDROID.PANGLE_APPID;
  iOSPlacementId = ads.IOS.PANGLE_RECTANGLE;
  AndroidPlacementId = ads.ANDROID.PANGLE_RECTANGLE;
  BannerPlacementId = ads.ANDROID.PANGLE_BANNER;
}

void TrapPangleManager::OnDestroy() {
  if (mExpressBannerAd && eng::App::Current())
    if (eng::IPangleAds* pangle = Pangle()) pangle->Destroy(mExpressBannerAd->id);
  mExpressBannerAd.reset();
  ReleaseInstance();
}

bool TrapPangleManager::HasExpressBannerAd() const {
  eng::IPangleAds* pangle = Pangle();
  return mExpressBannerAd && pangle && pangle->Exists(mExpressBannerAd->id);
}

bool TrapPangleManager::IsShowing() const {
  eng::IPangleAds* pangle = Pangle();
  return mExpressBannerAd && pangle && pangle->IsOnScreen(mExpressBannerAd->id);
}

// The game has no hide call for a shown Pangle trap: the request for the next banner,
// which closing the trap makes, takes the shown one off the screen.
void TrapPangleManager::LoadBannerAd(int type) {
  eng::IPangleAds* pangle = Pangle();
  if (!pangle) return;
  if (mExpressBannerAd && pangle->IsOnScreen(mExpressBannerAd->id)) {
    pangle->Destroy(mExpressBannerAd->id);
    mExpressBannerAd.reset();
  }
  eng::PangleAdRequest request;
  request.slotId = type == 1 ? AndroidPlacementId : BannerPlacementId;
  request.expressSize = type == 1 ? eng::AdSize::MediumRectangle() : eng::AdSize::Banner();
  request.imageSize = {1080, 1920};
  request.adCount = 1;
  request.horizontal = true;
  eng::PangleLoadEvents events;
  events.loaded = _alive.Guard([this](const std::vector<eng::AdViewId>& ads) {
    eng::Log("### Pangle Trap OnExpressAdLoad");
    if (ads.empty()) return;
    eng::IPangleAds* p = Pangle();
    if (p && mExpressBannerAd && p->Exists(mExpressBannerAd->id) && !p->IsOnScreen(mExpressBannerAd->id))
      p->Destroy(mExpressBannerAd->id);
    mExpressBannerAd = std::make_shared<Banner>(Banner{ads.front()});
  });
  events.error = [](int code, const std::string& message) {
    eng::Log("### Pangle Trap onExpressAdError: " + std::to_string(code) + " " + message);
  };
  pangle->LoadExpressBanner(request, std::move(events));
}

void TrapPangleManager::ShowBannerAd() {
  eng::IPangleAds* pangle = Pangle();
  if (!pangle || !HasExpressBannerAd()) {
    eng::Log("mExpressBannerAd == nul");
    return;
  }
  eng::AdViewId id = mExpressBannerAd->id;
  pangle->SetSlideInterval(id, kSlideIntervalMs);
  eng::PangleInteraction interaction;
  interaction.shown = [](eng::AdViewId) { eng::Log("### Pangle Trap onAdShow"); };
  interaction.clicked = [](eng::AdViewId) { eng::Log("### Pangle Trap onAdClicked"); };
  interaction.disliked = _alive.Guard([this, id](eng::AdViewId, int, const std::string& reason) {
    eng::Log("### Pangle Trap onDislike: " + reason);
    if (mExpressBannerAd && mExpressBannerAd->id == id) mExpressBannerAd.reset();
  });
  pangle->Show(id, eng::AdViewPosition::Center, std::move(interaction));
}

/*
 * Runs the interstitial, the rewarded video and the banner through one mediation service. Awake
 * copies the ids, Start initialises the service, and its answer registers the handlers and begins
 * the first loads. From then on the events drive the cycle: a closed ad, a failed display or a
 * reward asks for the next ad at once, and a failed full-screen load asks again after a delay.
 * ShownBanner holds whether the banner is wanted and is checked whenever a banner load arrives.
 * Handlers given to the service go through _alive, so they do nothing once this manager is gone.
 */
#include "ads/MaxAdManager.h"

#include "ads/SdkAccess.h"
#include "engine/audio/AudioService.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/SdkServices.h"

namespace {
constexpr const char* kMusic = "bgk_music";

// Null when there is no SDK; callers test for it and skip their ad work. It is looked up on each
// use rather than stored.
eng::IAdMediation* Mediation() {
  eng::SdkServices* sdk = GameSdk();
  return sdk ? &sdk->mediation() : nullptr;
}

// Whatever is not "IOS" counts as Android when the unit getters below choose an id.
bool IsIos() { return GamePlatform() == "IOS"; }
}  // namespace

void MaxAdManager::Awake() {
  if (!RegisterInstance()) return;
  // The ids of both platforms are copied, and the choice between them is made at each use by
  // BannerUnit, InterstitialUnit and RewardedUnit.
  const eng::AdvertisementData& ads = GameAdvertisementData();
  MaxSdkKey = ads.MAX_SDK_KEY;
  BannerAdUnitId = ads.IOS.MAX_BANNER;
  InterstitialAdUnitId = ads.IOS.MAX_INTERSTIAL;
  RewardedAdUnitId = ads.IOS.MAX_REWARD;
  AOSBannerAdUnitId = ads.ANDROID.MAX_BANNER;
  AOSInterstitialAdUnitId = ads.ANDROID.MAX_INTERSTIAL;
  AOSRewardedAdUnitId = ads.ANDROID.MAX_REWARD;
}

void MaxAdManager::Start() {
  eng::IAdMediation* max = Mediation();
  // Set before Initialize, because the first banner load ends in ShowBanner, which returns early
  // while this is false.
  ShownBanner = true;
  if (!max) return;
  max->Initialize(MaxSdkKey, _alive.Guard([this] { OnSdkInitializedEvent(); }));
}

void MaxAdManager::OnDestroy() {
  // Without a current app the service is not touched, and only this object's own state is reset
  // below.
  if (eng::App::Current())
    if (eng::IAdMediation* max = Mediation()) {
      // Empty event sets replace the handlers that captured this manager, before its banner is
      // destroyed.
      max->SetInterstitialEvents({});
      max->SetRewardedEvents({});
      max->SetBannerEvents({});
      if (_bannerCreated) max->DestroyBanner(BannerUnit());
    }
  _bannerCreated = false;
  ReleaseInstance();
}

const std::string& MaxAdManager::BannerUnit() const { return IsIos() ? BannerAdUnitId : AOSBannerAdUnitId; }
const std::string& MaxAdManager::InterstitialUnit() const {
  return IsIos() ? InterstitialAdUnitId : AOSInterstitialAdUnitId;
}
const std::string& MaxAdManager::RewardedUnit() const { return IsIos() ? RewardedAdUnitId : AOSRewardedAdUnitId; }

// --- start-up -------------------------------------------------------------

void MaxAdManager::OnSdkInitializedEvent() {
  eng::Log("MAX === On Sdk Initialized Event");
  _initialized = true;
  // Each of these calls registers its handlers before it loads or creates anything, so even an
  // immediate answer finds them in place.
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

void MaxAdManager::InitializeInterstitialAds() {
  eng::Log("MAX === Initialize Interstitial Ads");
  eng::FullscreenAdEvents e;
  e.loaded = _alive.Guard([this](const std::string& id) { OnInterstitialLoadedEvent(id); });
  e.loadFailed = _alive.Guard([this](const std::string& id, int code) { OnInterstitialFailedEvent(id, code); });
  e.displayFailed =
      _alive.Guard([this](const std::string& id, int code) { InterstitialFailedToDisplayEvent(id, code); });
  e.hidden = _alive.Guard([this](const std::string& id) { OnInterstitialDismissedEvent(id); });
  if (eng::IAdMediation* max = Mediation()) max->SetInterstitialEvents(std::move(e));
  LoadInterstitial();
}

void MaxAdManager::InitializeRewardedAds() {
  eng::Log("MAX === Initialize Rewarded Ads");
  eng::FullscreenAdEvents e;
  e.loaded = _alive.Guard([this](const std::string& id) { OnRewardedAdLoadedEvent(id); });
  e.loadFailed = _alive.Guard([this](const std::string& id, int code) { OnRewardedAdFailedEvent(id, code); });
  e.displayFailed =
      _alive.Guard([this](const std::string& id, int code) { OnRewardedAdFailedToDisplayEvent(id, code); });
  e.displayed = _alive.Guard([this](const std::string& id) { OnRewardedAdDisplayedEvent(id); });
  e.clicked = _alive.Guard([this](const std::string& id) { OnRewardedAdClickedEvent(id); });
  e.hidden = _alive.Guard([this](const std::string& id) { OnRewardedAdDismissedEvent(id); });
  // The reward's details are dropped: the arrival of the event is what counts, not its contents.
  e.rewardReceived =
      _alive.Guard([this](const std::string& id, const eng::AdReward&) { OnRewardedAdReceivedRewardEvent(id); });
  if (eng::IAdMediation* max = Mediation()) max->SetRewardedEvents(std::move(e));
  LoadRewardedAd();
}

void MaxAdManager::InitializeBannerAds() {
  eng::Log("MAX === Initialize Banner Ads");
  eng::IAdMediation* max = Mediation();
  if (!max) return;
  eng::BannerEvents e;
  e.loaded = _alive.Guard([this](const std::string& id) { OnBannerAdLoadedEvent(id); });
  e.loadFailed = _alive.Guard([this](const std::string& id, int code) { OnBannerAdLoadFailedEvent(id, code); });
  max->SetBannerEvents(std::move(e));
  max->CreateBanner(BannerUnit(), eng::AdViewPosition::BottomCenter);
  max->SetBannerBackgroundColor(BannerUnit(), eng::Color{0, 0, 0, 1});
  // From here on ShowBanner, HideBanner and OnDestroy may address the banner. Without a service
  // the early return above leaves this false, and they make no banner call.
  _bannerCreated = true;
}

// --- what screens call ----------------------------------------------------

void MaxAdManager::ShowInterstitial() {
  eng::IAdMediation* max = Mediation();
  if (!max || !max->IsInterstitialReady(InterstitialUnit())) {
    eng::Log("Ad not ready");
    return;
  }
  // Paused only after the readiness check. The music comes back through the hidden or
  // display-failed event, and if nothing were shown neither would come to resume it.
  PauseMusic();
  eng::Log("Showing");
  max->ShowInterstitial(InterstitialUnit());
}

void MaxAdManager::ShowRewardedAd() {
  eng::IAdMediation* max = Mediation();
  if (!max || !max->IsRewardedAdReady(RewardedUnit())) {
    eng::Log("Ad not ready");
    return;
  }
  // Same order as for the interstitial; here the reward event resumes the music as well.
  PauseMusic();
  eng::Log("Showing");
  max->ShowRewardedAd(RewardedUnit());
}

bool MaxAdManager::IsRewardedMovieReady() const {
  eng::IAdMediation* max = Mediation();
  return max && max->IsRewardedAdReady(RewardedUnit());
}

void MaxAdManager::ShowBanner() {
  eng::Log("### Max === ShowBanner");
  // ShowBanner never sets the flag itself. After HideBanner, a late banner load that calls this
  // stops here and the banner stays hidden until something else sets ShownBanner.
  if (!ShownBanner) {
    eng::Log("### Max === ShowBanner Return");
    return;
  }
  // Before the banner exists, its first load shows it.
  if (eng::IAdMediation* max = Mediation(); max && _bannerCreated) max->ShowBanner(BannerUnit());
}

void MaxAdManager::HideBanner() {
  eng::Log("### Max === HideBanner");
  // Cleared before the service is asked, so a hide made before the banner exists still counts: the
  // first load then finds the flag false and does not show it.
  ShownBanner = false;
  if (eng::IAdMediation* max = Mediation(); max && _bannerCreated) max->HideBanner(BannerUnit());
}

void MaxAdManager::LoadInterstitial() {
  if (eng::IAdMediation* max = Mediation()) max->LoadInterstitial(InterstitialUnit());
}

void MaxAdManager::LoadRewardedAd() {
  if (eng::IAdMediation* max = Mediation()) max->LoadRewardedAd(RewardedUnit());
}

void MaxAdManager::ShowMediationDebugger() {
  if (eng::IAdMediation* max = Mediation()) max->ShowMediationDebugger();
}

// --- the service's events -------------------------------------------------

void MaxAdManager::OnBannerAdLoadedEvent(const std::string&) {
  eng::Log("MAX === On Banner Loaded Event");
  // Goes through ShowBanner rather than straight to the service, so a load that arrives while the
  // banner is unwanted does not bring it up.
  ShowBanner();
}

void MaxAdManager::OnBannerAdLoadFailedEvent(const std::string&, int errorCode) {
  // Only logged: unlike the full-screen formats, a failed banner load schedules no retry here.
  eng::Log("MAX === On Banner Failed Event = " + std::to_string(errorCode));
}

void MaxAdManager::OnInterstitialLoadedEvent(const std::string&) { eng::Log("MAX === On Interstitial Loaded Event"); }

void MaxAdManager::OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode) {
  eng::Log("MAX === On Interstitial Failed Event / adunitID = " + adUnitId +
           " / errorcode = " + std::to_string(errorCode));
  // The wait is fixed and tries are not counted: if every load failed at once, new ones would go
  // out about 3, 6 and 9 s after the first failure.
  app().Invoke(&gameObject(), kRetryDelay, [this] { LoadInterstitial(); });
}

// The music was paused for a show that did not happen: bring it back.
void MaxAdManager::InterstitialFailedToDisplayEvent(const std::string&, int) {
  ResumeMusicUnlessCovered();
  // Requested without the retry delay, which applies only to failed loads.
  LoadInterstitial();
}

void MaxAdManager::OnInterstitialDismissedEvent(const std::string&) {
  ResumeMusic();
  // The interstitial just closed is used up, so the next one is requested now to be ready for the
  // next screen that asks.
  LoadInterstitial();
}

void MaxAdManager::OnRewardedAdLoadedEvent(const std::string&) { eng::Log("MAX === On Rewarded Ad Loaded Event"); }

void MaxAdManager::OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode) {
  eng::Log("MAX === On Rewarded Ad Failed Event / adunitID = " + adUnitId +
           " / errorcode = " + std::to_string(errorCode));
  app().Invoke(&gameObject(), kRetryDelay, [this] { LoadRewardedAd(); });
}

void MaxAdManager::OnRewardedAdFailedToDisplayEvent(const std::string&, int) {
  ResumeMusicUnlessCovered();
  LoadRewardedAd();
}

void MaxAdManager::OnRewardedAdDisplayedEvent(const std::string&) {}

void MaxAdManager::OnRewardedAdClickedEvent(const std::string&) {}

// Does not run RewardCallback: a video closed before its reward event brings back the music and
// loads the next one, but grants nothing.
void MaxAdManager::OnRewardedAdDismissedEvent(const std::string&) {
  ResumeMusic();
  LoadRewardedAd();
}

void MaxAdManager::OnRewardedAdReceivedRewardEvent(const std::string&) {
  ResumeMusic();
  // The test is needed because calling an empty std::function throws. As the callback stays set, a
  // later reward runs it again unless a screen has replaced it.
  if (RewardCallback) RewardCallback();
  LoadRewardedAd();
}

void MaxAdManager::OnApplicationPause(bool paused) {
  if (paused) {
    eng::Log("### MaxAdManager applicationWillResignActive or onPause");
    return;
  }
  eng::Log("### MaxAdManager applicationDidBecomeActive or onResume");
  // Coming back to the foreground with the banner unwanted hides it again half a second later.
  // When ShownBanner is true at that moment, nothing is scheduled.
  if (!ShownBanner) app().Invoke(&gameObject(), kResumeHideDelay, [this] { HideBanner(); });
}

// --- music ----------------------------------------------------------------

void MaxAdManager::PauseMusic() { app().audio().PauseMusic(kMusic); }

void MaxAdManager::ResumeMusic() { app().audio().ResumeMusic(kMusic); }

// For a show that failed. If another full-screen ad is up, the music stays paused and that ad's
// own hidden event resumes it. With no service nothing can be covering the game, so the music
// resumes.
void MaxAdManager::ResumeMusicUnlessCovered() {
  eng::IAdMediation* max = Mediation();
  if (!max || !max->IsShowingFullscreen()) ResumeMusic();
}

/*
 * Drives the mediation service through simulated time and checks what it reports for
 * interstitials, rewarded videos and banners. A fixture builds a scene from JSON settings,
 * installs recording handlers and starts initialisation; the tests then load, advance the clock
 * past the scripted latency, show, and tap objects by their scene path. Results arrive on ticks
 * and not inside the calls, so nearly every check follows an Advance. Loads succeed only once
 * initialisation has completed, which takes 1 s, and this is why most tests begin by advancing
 * 1.05 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SdkTestScene.h"
#include "engine/sdk/DesktopAdMediation.h"

using namespace eng;
using sdktest::SdkScene;

namespace {

const char* kUnit = "0000000000000201";
const char* kKey = "TEST-jikenbo-desktop-mediation-sdk-key-not-a-real-key-00000000000000000000000000000000";

// Fixed latencies and full fill unless a test says otherwise.
std::string Settings(const std::string& interstitial = R"({"latency": 2, "fillRate": 1})",
                     const std::string& banner = R"({"latency": 1, "fillRate": 1})") {
  return R"({"rewardedCountdownSeconds": 5, "mediation": {"initLatency": 1, "interstitial": )" + interstitial +
         R"(, "rewarded": {"latency": 2, "fillRate": 1}, "banner": )" + banner + R"(, "bannerRetrySeconds": 10}})";
}

// What the handlers heard, in order: "loaded 0000000000000201", "hidden ...", ...
struct Heard {
  std::vector<std::string> events;
  std::vector<double> times;
  // Has to be set before the first event, since Add reads the clock through it.
  SdkScene* scene = nullptr;
  void Add(const std::string& e) {
    events.push_back(e);
    times.push_back(scene->Now());
  }
  // Matches whole entries, so a failure must be asked for together with its code, as in
  // "interstitial failed 204".
  int Count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
  // The handlers keep a pointer to this record and their own copy of the format word, so one
  // record can serve both formats and must stay where it is while they are installed.
  FullscreenAdEvents Handlers(const std::string& format) {
    FullscreenAdEvents h;
    h.loaded = [this, format](const std::string&) { Add(format + " loaded"); };
    h.loadFailed = [this, format](const std::string&, int code) { Add(format + " failed " + std::to_string(code)); };
    h.displayFailed = [this, format](const std::string&, int code) {
      Add(format + " display failed " + std::to_string(code));
    };
    h.displayed = [this, format](const std::string&) { Add(format + " displayed"); };
    h.clicked = [this, format](const std::string&) { Add(format + " clicked"); };
    h.hidden = [this, format](const std::string&) { Add(format + " hidden"); };
    h.rewardReceived = [this, format](const std::string&, const AdReward&) { Add(format + " reward"); };
    return h;
  }
};

struct MediationTest : testing::Test {
  // Held by pointer because each test chooses its settings, which the scene needs when it is
  // constructed.
  std::unique_ptr<SdkScene> s;
  Heard heard;
  bool initialised = false;

  // Installs the handlers before Initialize so that no early event is missed. It returns with
  // initialisation still pending.
  void Start(const std::string& settings = Settings()) {
    s = std::make_unique<SdkScene>(settings);
    heard.scene = s.get();
    auto& m = s->sdk->mediation();
    m.SetInterstitialEvents(heard.Handlers("interstitial"));
    m.SetRewardedEvents(heard.Handlers("rewarded"));
    m.Initialize(kKey, [this] { initialised = true; });
  }
  // Valid only after the scene has been created, by Start or by the test itself.
  IAdMediation& m() { return s->sdk->mediation(); }
};

TEST_F(MediationTest, InitialisationCompletesOnATickAfterItsLatency) {
  Start();
  EXPECT_FALSE(initialised) << "never inside the Initialize call";
  s->Advance(0.9f);
  EXPECT_FALSE(initialised);
  EXPECT_FALSE(m().IsInitialized());
  // Brings the total to 1.1 s, just past the 1 s latency, where 0.9 s was just short of it.
  s->Advance(0.2f);
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(m().IsInitialized());
}

TEST_F(MediationTest, AnAdAskedForBeforeInitialisationIsNotReadyAndItsLoadFails) {
  Start();
  m().LoadInterstitial(kUnit);
  EXPECT_TRUE(heard.events.empty()) << "the failure arrives on a tick, not inside the call";
  // One frame is enough, as a load refused for lack of initialisation does not wait out the 2 s
  // latency.
  s->Advance(1.0f / 60);
  EXPECT_EQ(heard.events, std::vector<std::string>{"interstitial failed " + std::to_string(AdError::kNotInitialized)});
  m().ShowInterstitial(kUnit);
  // Initialisation completes during these 3 s, and they are longer than a load takes, so a show
  // that had been queued would have come up by now.
  s->Advance(3);
  EXPECT_FALSE(m().IsShowingFullscreen()) << "a show before any load is not queued";
  EXPECT_EQ(heard.Count("interstitial display failed " + std::to_string(AdError::kNotReady)), 1);
}

TEST_F(MediationTest, AFailureStreakEndsInALoadWhenTheGameKeepsRetrying) {
  Start(Settings(R"({"latency": 2, "failFirst": 2, "failCode": 204})"));
  s->Advance(1.05f);
  // Retry 3 s after each failure, as the game does.
  heard.events.clear();
  FullscreenAdEvents h = heard.Handlers("interstitial");
  // Replaces just the failure handler in a copy of the set. It still records the event, then
  // schedules the next load, so the chain stops by itself at the first success.
  h.loadFailed = [&](const std::string& unit, int code) {
    heard.Add("interstitial failed " + std::to_string(code));
    s->harness->app().scheduler().Schedule(nullptr, 3, [&] { m().LoadInterstitial(kUnit); });
  };
  m().SetInterstitialEvents(h);
  double start = s->Now();
  m().LoadInterstitial(kUnit);
  s->Advance(20);
  // Stops the test on a mismatch, because the lines below index times[0] to times[2].
  ASSERT_EQ(heard.events, (std::vector<std::string>{"interstitial failed 204", "interstitial failed 204",
                                                    "interstitial loaded"}));
  EXPECT_NEAR(heard.times[0] - start, 2, 0.05);
  EXPECT_NEAR(heard.times[1] - start, 7, 0.05) << "2 s load, 3 s wait, 2 s load";
  // The second failure at 7 s, plus 3 s wait and 2 s load, gives 12 s, well inside the 20 s
  // advanced.
  EXPECT_NEAR(heard.times[2] - start, 12, 0.05);
  EXPECT_TRUE(m().IsInterstitialReady(kUnit));
}

TEST_F(MediationTest, AShownInterstitialIsUsedUpAndCoversTheGameUntilClosed) {
  Start();
  s->Advance(1.05f);
  m().LoadInterstitial(kUnit);
  s->Advance(2.05f);
  ASSERT_TRUE(m().IsInterstitialReady(kUnit));
  m().ShowInterstitial(kUnit);
  // No time passes between the show and this check: the ad is spent by the call itself, not when
  // the creative closes.
  EXPECT_FALSE(m().IsInterstitialReady(kUnit));
  s->Advance(0.1f);
  EXPECT_EQ(heard.Count("interstitial displayed"), 1);
  EXPECT_NE(s->TextAt("Canvas/System/AdInterstitial/card/txt_title").find("interstitial"), std::string::npos);
  EXPECT_NE(s->TextAt("Canvas/System/AdInterstitial/card/txt_line1").find(kUnit), std::string::npos)
      << "the creative names its unit";

  // Tap succeeds although the creative is what receives it, so the return value says nothing about
  // who was hit; gameTaps does.
  ASSERT_TRUE(s->harness->Tap("Canvas/Game"));
  EXPECT_EQ(s->gameTaps, 0) << "the creative takes taps meant for the game";
  ASSERT_TRUE(s->harness->Tap("Canvas/System/AdInterstitial/btn_ad_close"));
  s->Advance(0.1f);
  EXPECT_EQ(heard.Count("interstitial hidden"), 1);
  EXPECT_EQ(s->Find("Canvas/System/AdInterstitial"), nullptr);
  EXPECT_FALSE(m().IsShowingFullscreen());
  // The same tap as before now reaches the game, which shows that the creative was what held it
  // back.
  ASSERT_TRUE(s->harness->Tap("Canvas/Game"));
  EXPECT_EQ(s->gameTaps, 1);
  m().ShowInterstitial(kUnit);
  s->Advance(0.1f);
  EXPECT_EQ(heard.Count("interstitial display failed " + std::to_string(AdError::kNotReady)), 1)
      << "the ad was used up by its showing";
}

TEST_F(MediationTest, ARewardedVideoWatchedToTheEndGrantsTheRewardOnce) {
  Start();
  s->Advance(1.05f);
  m().LoadRewardedAd(kUnit);
  s->Advance(2.05f);
  m().ShowRewardedAd(kUnit);
  s->Advance(0.05f);
  const std::string countdown = "Canvas/System/AdRewarded/card/txt_countdown";
  // Remaining seconds are rounded up: 4.95 s left reads 5, and after two more seconds 2.95 s reads
  // 3.
  EXPECT_EQ(s->TextAt(countdown), "報酬まで 5");
  s->Advance(2);
  EXPECT_EQ(s->TextAt(countdown), "報酬まで 3");
  EXPECT_EQ(heard.Count("rewarded reward"), 0);
  // Total watched is now 5.05 s, just past the 5 s countdown.
  s->Advance(3);
  EXPECT_EQ(heard.Count("rewarded reward"), 1);
  EXPECT_EQ(s->TextAt(countdown), "報酬を獲得しました");
  // Staying on the finished video must not grant a second reward, and it does not close by itself
  // either.
  s->Advance(10);
  ASSERT_TRUE(s->harness->Tap("Canvas/System/AdRewarded/btn_ad_close"));
  s->Advance(0.1f);
  EXPECT_EQ(heard.Count("rewarded reward"), 1);
  EXPECT_EQ(heard.Count("rewarded hidden"), 1);
  // The reward comes while the video is still up, so hidden is the last event a game hears for a
  // showing.
  EXPECT_EQ(heard.events.back(), "rewarded hidden");
}

TEST_F(MediationTest, ClosingARewardedVideoEarlyGrantsNothingAndReportsHiddenOnly) {
  Start();
  s->Advance(1.05f);
  m().LoadRewardedAd(kUnit);
  s->Advance(2.05f);
  m().ShowRewardedAd(kUnit);
  s->Advance(4.5f);  // half a second before the end
  ASSERT_TRUE(s->harness->Tap("Canvas/System/AdRewarded/btn_ad_close"));
  // Runs far past the moment the countdown would have ended, so a countdown that survived the
  // close would show up as a reward.
  s->Advance(10);
  EXPECT_EQ(heard.Count("rewarded reward"), 0);
  EXPECT_EQ(heard.Count("rewarded hidden"), 1);
  EXPECT_EQ(heard.Count("rewarded displayed"), 1);
}

TEST_F(MediationTest, TappingTheCreativeReportsAClickAndKeepsItOnScreen) {
  Start();
  s->Advance(1.05f);
  m().LoadRewardedAd(kUnit);
  s->Advance(2.05f);
  m().ShowRewardedAd(kUnit);
  // Taps the card and not the close button: the card counts as a click on the ad, and closing
  // remains a separate step.
  ASSERT_TRUE(s->harness->Tap("Canvas/System/AdRewarded/card"));
  s->Advance(0.1f);
  EXPECT_EQ(heard.Count("rewarded clicked"), 1);
  EXPECT_TRUE(m().IsShowingFullscreen());
}

TEST_F(MediationTest, ALoadDuringAShowingPreparesTheNextAd) {
  Start();
  s->Advance(1.05f);
  m().LoadRewardedAd(kUnit);
  s->Advance(2.05f);
  m().ShowRewardedAd(kUnit);
  m().LoadRewardedAd(kUnit);
  m().LoadRewardedAd(kUnit);  // a second request while one is under way is ignored
  s->Advance(2.05f);
  // One from the load before the showing and one from the load during it. The repeated request
  // adds nothing, or there would be three.
  EXPECT_EQ(heard.Count("rewarded loaded"), 2);
  // The first video is still open, so this show is refused with kAlreadyShowing even though a
  // second ad is ready.
  m().ShowRewardedAd(kUnit);
  s->Advance(0.1f);
  EXPECT_EQ(heard.Count("rewarded display failed " + std::to_string(AdError::kAlreadyShowing)), 1);
  EXPECT_TRUE(m().IsRewardedAdReady(kUnit)) << "a refused show does not use the ad up";
}

TEST_F(MediationTest, TheFullScreenCreativesAreDrawnEvenWhenTheSceneHasNoSystemLayer) {
  // Builds the scene directly because Start has no way to leave the System layer out. No recording
  // handlers are installed, so the test looks at the scene and not at heard.
  s = std::make_unique<SdkScene>(Settings(), 7, false);
  m().Initialize(kKey, {});
  s->Advance(1.05f);
  m().LoadInterstitial(kUnit);
  s->Advance(2.05f);
  m().ShowInterstitial(kUnit);
  GameObject* canvas = s->Find("Canvas");
  ASSERT_NE(s->Find("Canvas/System/AdInterstitial/btn_ad_close"), nullptr);
  // Being last among the Canvas's children puts the layer above the game, which the creative needs
  // in order to cover it.
  EXPECT_EQ(canvas->child(canvas->childCount() - 1)->name(), "System") << "created as the Canvas's last child";
}

// --- banner ---------------------------------------------------------------

struct BannerTest : MediationTest {
  std::vector<std::string> banner;
  // The banner is created while initialisation is still pending, and its first load waits for that
  // to finish. Nothing shows it yet; each test decides that.
  void StartBanner(const std::string& settings) {
    Start(settings);
    BannerEvents e;
    e.loaded = [this](const std::string&) { banner.push_back("loaded"); };
    e.loadFailed = [this](const std::string&, int) { banner.push_back("failed"); };
    m().SetBannerEvents(e);
    m().CreateBanner(kUnit, AdViewPosition::BottomCenter);
    m().SetBannerBackgroundColor(kUnit, {0, 0, 0, 1});
  }
  // Null while the banner is off screen, so the tests use it as their visibility check.
  GameObject* View() { return s->Find(std::string("Canvas/System/AdBanner_") + kUnit); }
};

TEST_F(BannerTest, ALoadedBannerIsOnScreenOnlyWhileTheGameShowsIt) {
  StartBanner(Settings());
  s->Advance(2.1f);  // 1 s to initialise, 1 s to load
  EXPECT_EQ(banner, std::vector<std::string>{"loaded"});
  EXPECT_EQ(View(), nullptr) << "loaded but never shown";
  m().ShowBanner(kUnit);
  ASSERT_NE(View(), nullptr);
  Rect bounds = View()->rect().CanvasBounds();
  EXPECT_FLOAT_EQ(bounds.y, -667) << "on the bottom edge";
  // The banner spans the full canvas width.
  EXPECT_FLOAT_EQ(bounds.w, 750);
  EXPECT_FLOAT_EQ(bounds.h, 100);
  m().HideBanner(kUnit);
  EXPECT_EQ(View(), nullptr);
  EXPECT_FALSE(m().IsBannerOnScreen(kUnit));
}

TEST_F(BannerTest, ABannerShownBeforeItLoadsAppearsWhenItArrivesAndRetriesAfterAFailure) {
  // The first argument is there just to reach the second, which makes the first banner load fail
  // and the next one succeed.
  StartBanner(Settings(R"({"latency": 2})", R"({"latency": 1, "failFirst": 1})"));
  m().ShowBanner(kUnit);
  s->Advance(2.1f);
  EXPECT_EQ(banner, std::vector<std::string>{"failed"});
  EXPECT_EQ(View(), nullptr);
  // The failure came at about 2 s, so the retry is due at 12 s. This stops at 11.9 s, just before
  // it.
  s->Advance(9.8f);
  EXPECT_EQ(banner, std::vector<std::string>{"failed"});
  s->Advance(1.2f);  // 10 s after the failure, then 1 s to load
  EXPECT_EQ(banner, (std::vector<std::string>{"failed", "loaded"})) << "the banner tries again by itself";
  // The ShowBanner made before the failed load still holds, so the retried ad appears without
  // another call.
  EXPECT_NE(View(), nullptr);
  EXPECT_TRUE(m().IsBannerOnScreen(kUnit));
}

}  // namespace

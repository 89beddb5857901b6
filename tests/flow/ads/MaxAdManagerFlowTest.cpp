/*
 * Drives the ad manager of a running game through its mediation service in virtual time and checks
 * what the player would notice: readiness, retries, rewards, music and the banner. Each test sets
 * latencies and fill rates in the simulation, starts a game, steps it and reads the log, the audio
 * record or the mediation state. Some tests skip the wait for the start, because they need to act
 * or count before the service is up. The manager is reached through its singleton, so a game has
 * to be loaded before the helper that returns it is used.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AdsGame.h"
#include "ads/MaxAdManager.h"
#include "core/GameManager.h"
#include "engine/audio/AudioService.h"
#include "engine/sdk/IAdMediation.h"
#include "progress/SoundManager.h"

using nlohmann::json;

namespace {

MaxAdManager& Max() { return *MaxAdManager::Instance(); }

int Count(const std::vector<std::string>& history, const std::string& entry) {
  return int(std::count(history.begin(), history.end(), entry));
}

// With these numbers the service is up after 0.5 s and a load takes another 0.5 s, so a first ad
// is ready about 1 s after the start. A fill rate of 1 keeps chance out of the tests.
json FillingLoads() {
  return {{"mediation",
           {{"initLatency", 0.5},
            {"interstitial", {{"latency", 0.5}, {"fillRate", 1}}},
            {"rewarded", {{"latency", 0.5}, {"fillRate", 1}}},
            {"banner", {{"latency", 0.5}, {"fillRate", 1}}}}}};
}

}  // namespace

TEST(MaxAdManagerFlow, AnInterstitialAskedForBeforeTheServiceIsUpIsNotReadyAndNeverShowsLater) {
  AdsGameOptions o;
  o.simulation = FillingLoads();
  o.waitForStart = false;
  AdsGame game(o);
  ASSERT_TRUE(game.loaded());
  game.h().Step();
  // A single step is much shorter than the 0.5 s of initialisation, so the request below arrives
  // before the service can serve it.
  ASSERT_FALSE(Max().IsInitialized());
  Max().ShowInterstitial();
  EXPECT_TRUE(game.h().LogContains("Ad not ready"));
  // Five seconds cover both the initialisation and a load, so a request that had been kept for
  // later would have had time to show its ad.
  game.h().Advance(5);
  EXPECT_TRUE(Max().IsInitialized());
  EXPECT_FALSE(game.mediation().IsShowingFullscreen());
}

// Every failed load of a unit tries again 3 s later, for as long as loads fail.
TEST(MaxAdManagerFlow, FailedLoadsOfEachUnitTryAgainThreeSecondsLater) {
  AdsGameOptions o;
  o.simulation = {{"mediation",
                   {{"initLatency", 0.5},
                    {"interstitial", {{"latency", 0.5}, {"fillRate", 1}, {"failFirst", 3}}},
                    {"rewarded", {{"latency", 0.5}, {"fillRate", 1}, {"failFirst", 4}}}}}};
  // Waiting for the start could let the first failures pass unseen; they would then all be given
  // the time of the first step in the loop.
  o.waitForStart = false;
  AdsGame game(o);
  ASSERT_TRUE(game.loaded());
  std::vector<double> interstitial, rewarded;
  // Both units are watched over the same stretch of time.
  int seenI = 0, seenR = 0;
  // The loop has to outlast the whole series. Rewarded loads fail at about 1, 4.5, 8 and 11.5 s,
  // and the fifth one succeeds at about 15 s.
  for (int frames = 30 * 60; frames > 0; --frames) {
    game.h().Step();
    // The seen counter catches up with the log count one by one, so two failures logged within one
    // step still give two entries.
    for (int n = game.CountLog("MAX === On Interstitial Failed Event"); seenI < n; ++seenI) interstitial.push_back(game.Now());
    for (int n = game.CountLog("MAX === On Rewarded Ad Failed Event"); seenR < n; ++seenR) rewarded.push_back(game.Now());
  }
  // The sizes match the failFirst values, which also shows that no further failure came after the
  // first load that was filled.
  ASSERT_EQ(interstitial.size(), 3u);
  ASSERT_EQ(rewarded.size(), 4u);
  // 3 s of waiting and 0.5 s of loading between two failures.
  for (const auto* times : {&interstitial, &rewarded})
    for (size_t i = 1; i < times->size(); ++i) EXPECT_NEAR((*times)[i] - (*times)[i - 1], 3.5, 0.05) << i;
  EXPECT_TRUE(game.mediation().IsInterstitialReady(Max().InterstitialUnit()));
  EXPECT_TRUE(Max().IsRewardedMovieReady());
  EXPECT_TRUE(game.h().LogContains("MAX === On Interstitial Failed Event / adunitID = " + Max().InterstitialUnit() +
                                   " / errorcode = 204"));
}

TEST(MaxAdManagerFlow, TheRewardComesOnlyWhenTheVideoIsWatchedToTheEnd) {
  AdsGameOptions o;
  o.simulation = FillingLoads();
  o.simulation["rewardedCountdownSeconds"] = 5;
  AdsGame game(o);
  ASSERT_TRUE(game.loaded());
  ASSERT_TRUE(game.h().AdvanceUntil([] { return Max().IsRewardedMovieReady(); }, 5));
  int rewards = 0;
  // The callback only counts, so a reward granted twice for one video would show up as 2.
  Max().RewardCallback = [&rewards] { ++rewards; };

  // Closed after 2 of the 5 seconds: nothing granted, the next video loads.
  Max().ShowRewardedAd();
  game.h().Advance(2);
  ASSERT_TRUE(game.mediation().IsShowingFullscreen());
  ASSERT_TRUE(game.CloseFullscreenAd());
  game.h().Advance(0.1f);
  EXPECT_EQ(rewards, 0);
  ASSERT_TRUE(game.h().AdvanceUntil([] { return Max().IsRewardedMovieReady(); }, 5));

  // Watched to the end: granted once, while the video is still up; closing adds nothing.
  Max().ShowRewardedAd();
  // The two advances bracket the 5 s countdown: at 4.5 s nothing may be granted yet, at 5.5 s the
  // reward must have come.
  game.h().Advance(4.5f);
  EXPECT_EQ(rewards, 0);
  game.h().Advance(1);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(game.mediation().IsShowingFullscreen());
  ASSERT_TRUE(game.CloseFullscreenAd());
  game.h().Advance(1);
  EXPECT_EQ(rewards, 1);
}

TEST(MaxAdManagerFlow, TheMusicPausesWhileAFullScreenAdCoversTheGameAndComesBackAfter) {
  AdsGameOptions o;
  o.simulation = FillingLoads();
  AdsGame game(o);
  ASSERT_TRUE(game.loaded());
  SoundManager::Instance()->PlayMusic("bgk_music");
  // The cases below show both kinds of ad, and a show without a loaded ad would cover nothing and
  // leave the music playing.
  ASSERT_TRUE(game.h().AdvanceUntil(
      [&] { return Max().IsRewardedMovieReady() && game.mediation().IsInterstitialReady(Max().InterstitialUnit()); }, 5));
  struct Case {
    const char* name;
    void (MaxAdManager::*show)();
    float watch;
  };
  // The 0.5 s advanced before the pause check adds to the watch time, so the ads are closed after
  // 1.5, 1.5 and 6.5 s.
  for (const Case& c : {Case{"interstitial", &MaxAdManager::ShowInterstitial, 1},
                        Case{"rewarded closed early", &MaxAdManager::ShowRewardedAd, 1},
                        Case{"rewarded watched", &MaxAdManager::ShowRewardedAd, 6}}) {
    // Without clearing, the pauses and resumes of the earlier cases would count towards this one.
    game.app().audio().ClearHistory();
    (Max().*c.show)();
    game.h().Advance(0.5f);
    EXPECT_EQ(Count(game.AudioHistory(), "pause:bgk_music"), 1) << c.name;
    EXPECT_FALSE(SoundManager::Instance()->IsMusicPlaying("bgk_music")) << c.name;
    // A granted reward brings the music back at once, before the video closes.
    game.h().Advance(c.watch);
    ASSERT_TRUE(game.CloseFullscreenAd()) << c.name;
    game.h().Advance(0.1f);
    // At least one resume is asked for, not exactly one, since a watched video may resume the
    // music at the reward and again when it closes.
    EXPECT_GE(Count(game.AudioHistory(), "resume:bgk_music"), 1) << c.name;
    EXPECT_TRUE(SoundManager::Instance()->IsMusicPlaying("bgk_music")) << c.name;
    ASSERT_TRUE(game.h().AdvanceUntil(
        [&] { return Max().IsRewardedMovieReady() && game.mediation().IsInterstitialReady(Max().InterstitialUnit()); },
        5))
        << c.name << ": the unit loads again after the showing";
  }
}

TEST(MaxAdManagerFlow, ABannerThatLoadsWhileHiddenStaysHiddenUntilTheGameShowsIt) {
  AdsGameOptions o;
  o.simulation = FillingLoads();
  o.waitForStart = false;
  AdsGame game(o);
  ASSERT_TRUE(game.loaded());
  game.h().Step();
  // The hide comes before the banner has loaded, so the load event finds a banner that nobody
  // wants on screen.
  Max().HideBanner();
  ASSERT_TRUE(game.h().AdvanceUntil([&] { return game.h().LogContains("MAX === On Banner Loaded Event"); }, 5));
  game.h().Step();
  EXPECT_FALSE(game.mediation().IsBannerOnScreen(Max().BannerUnit()));
  // Showing goes through GameManager here, which ties its call to both the manager's flag and the
  // banner really on screen.
  GameManager::Instance()->ShowBanner();
  EXPECT_TRUE(Max().ShownBanner);
  EXPECT_TRUE(game.mediation().IsBannerOnScreen(Max().BannerUnit()));
  Max().HideBanner();
  EXPECT_FALSE(game.mediation().IsBannerOnScreen(Max().BannerUnit()));
}

TEST(MaxAdManagerFlow, BackFromTheBackgroundAnUnwantedBannerIsHiddenHalfASecondLater) {
  AdsGameOptions o;
  o.simulation = FillingLoads();
  AdsGame game(o);
  ASSERT_TRUE(game.loaded());
  Max().HideBanner();
  game.app().Pause(true);
  game.app().Pause(false);
  // The count is taken after the resume, so hide lines logged by the call above or during the
  // resume itself don't blur the check for the delayed one.
  int before = game.CountLog("### Max === HideBanner");
  EXPECT_TRUE(game.h().LogContains("### MaxAdManager applicationDidBecomeActive or onResume"));
  // Checking at 0.4 s and again at 0.6 s brackets the half second without depending on the exact
  // frame.
  game.h().Advance(0.4f);
  EXPECT_EQ(game.CountLog("### Max === HideBanner"), before);
  game.h().Advance(0.2f);
  EXPECT_EQ(game.CountLog("### Max === HideBanner"), before + 1);
}

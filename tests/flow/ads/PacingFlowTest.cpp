/*
 * Checks how often interstitials come up for a given remote threshold. A shared helper waits for a
 * loaded ad, runs one pacing step, compares what the step reported with what is on screen, and
 * closes the ad again. The result is a string with one character per step, so a whole rhythm is
 * compared at once. The first test calls the pacing functions directly, the second enters the real
 * screens.
 */
#include <gtest/gtest.h>

#include "AdsGame.h"
#include "ads/AdPlacement.h"
#include "ads/MaxAdManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/sdk/IAdMediation.h"

using nlohmann::json;

namespace {

json QuickInterstitials() {
  return {{"mediation",
           {{"initLatency", 0.2}, {"interstitial", {{"latency", 0.2}, {"fillRate", 1}}}}}};
}

bool InterstitialReady(AdsGame& game) {
  return game.mediation().IsInterstitialReady(MaxAdManager::Instance()->InterstitialUnit());
}

// One character per step: 'D' when an interstitial was due (and it showed), '-' when not.
std::string Pace(AdsGame& game, int steps, const std::function<bool()>& step) {
  std::string seen;
  for (int i = 0; i < steps; ++i) {
    // Without a loaded interstitial a due step could show nothing, and the comparison below would
    // fail for the wrong reason.
    EXPECT_TRUE(game.h().AdvanceUntil([&] { return InterstitialReady(game); }, 5));
    bool due = step();
    game.h().Advance(0.2f);
    bool shown = game.mediation().IsShowingFullscreen();
    EXPECT_EQ(due, shown) << "step " << i;
    seen += shown ? 'D' : '-';
    // The ad has to go before the next step, or that step would see the old one and count it as
    // shown.
    if (shown) game.CloseFullscreenAd();
  }
  return seen;
}

}  // namespace

TEST(InterstitialPacingFlow, AnInterstitialShowsEachTimeTheCounterReachesTheRemoteThreshold) {
  struct Case {
    int threshold;
    const char* resetting;  // retry, next and cushion screens
    const char* keeping;    // the header's list button
  };
  // With threshold 2 the counter goes 1, 2 and the second step is due. The resetting variant
  // starts again from 0, giving "-D-D-D"; the keeping one stays at or above 2, so every later step
  // is due as well.
  for (const Case& c : {Case{0, "DDDDDD", "DDDDDD"}, Case{1, "DDDDDD", "DDDDDD"}, Case{2, "-D-D-D", "-DDDDD"},
                        Case{3, "--D--D", "--DDDD"}}) {
    AdsGameOptions o;
    o.status = {{"interstitial_count", c.threshold}};
    o.simulation = QuickInterstitials();
    AdsGame game(o);
    ASSERT_TRUE(game.loaded());
    GameManager::Instance()->InterstitialCount = 0;
    EXPECT_EQ(Pace(game, 6, [] { return AdPlacement::PaceInterstitial(); }), c.resetting) << c.threshold;
    // The first run leaves its own count behind, so the second has to start from 0 again.
    GameManager::Instance()->InterstitialCount = 0;
    EXPECT_EQ(Pace(game, 6, [] { return AdPlacement::PaceInterstitialKeepingCount(); }), c.keeping) << c.threshold;
  }
}

// The retry, next and cushion screens count on one counter as they are entered.
TEST(InterstitialPacingFlow, TheScreensThatPaceShareOneCounterOnEntry) {
  AdsGameOptions o;
  o.status = {{"interstitial_count", 3}, {"trap_on", 0}};
  o.simulation = QuickInterstitials();
  AdsGame game(o);
  ASSERT_TRUE(game.loaded());
  GameManager& gm = *GameManager::Instance();
  gm.SelectStageNumber = 0;
  gm.SelectStageName = "0";
  gm.CurrentSection = 0;
  gm.InterstitialCount = 0;
  const char* screens[] = {"RetryLayer", "NextLayer", "CushionLayer"};
  int entry = 0;
  std::string seen = Pace(game, 6, [&] {
    gm.CurrentSection = 0;
    LayerManager::Instance()->SetLayer(screens[entry++ % 3]);
    // Entering a screen returns nothing, so a due step is recognised by the counter being back at
    // 0.
    return gm.InterstitialCount == 0;
  });
  EXPECT_EQ(seen, "--D--D");
}

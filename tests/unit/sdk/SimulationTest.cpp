// The load simulation and its settings.
#include <gtest/gtest.h>

#include "SdkTestScene.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdSimulationSettings.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/sdk/LoadSimulator.h"
#include "engine/platform/Files.h"

using namespace eng;

namespace {

// Turns n loads in a row into one letter each, 'S' for filled and 'F' for failed. The simulator
// keeps its place between loads, so a second call with the same one carries on where the first
// stopped.
std::string Outcomes(LoadSimulator& sim, const LoadBehaviour& b, int n, bool online = true) {
  std::string out;
  for (int i = 0; i < n; ++i) out += sim.Plan(b, "f", online).result.filled ? 'S' : 'F';
  return out;
}

// Both runs open with "FF" from failFirst = 2 and go on with "SFS" from the sequence, which makes
// five loads. The last three fall to the fill rate: 1 gives "SSS", 0 gives "FFF".
TEST(LoadSimulation, StreaksComeFirstThenTheSequenceThenTheFillRate) {
  LoadBehaviour b;
  b.failFirst = 2;
  b.sequence = "SFS";
  b.fillRate = 1;
  LoadSimulator sim(1);
  EXPECT_EQ(Outcomes(sim, b, 8), "FFSFSSSS");
  b.fillRate = 0;
  // A fresh simulator is needed here, because the first has already used up its streak and its
  // sequence.
  LoadSimulator never(1);
  EXPECT_EQ(Outcomes(never, b, 8), "FFSFSFFF");
}

// The offline load must not count against failFirst = 1. If it did, the two online loads after it
// would read "SS" instead of "FS".
TEST(LoadSimulation, OfflineLoadsFailWithANetworkErrorAndLeaveTheStreakForLater) {
  LoadBehaviour b;
  b.failFirst = 1;
  LoadSimulator sim(1);
  LoadPlan offline = sim.Plan(b, "f", false);
  EXPECT_EQ(offline.result.errorCode, AdError::kNetwork);
  EXPECT_EQ(Outcomes(sim, b, 2), "FS") << "the streak's one failure still comes";
}

TEST(LoadSimulation, TheSameSeedGivesTheSameLatenciesAndFills) {
  LoadBehaviour b = LoadBehaviour::Taking(0.5f, 3);
  b.fillRate = 0.5f;
  // Delays and fills are compared as pairs, so a change in the number or order of random draws
  // shows up even where the fills happen to agree.
  auto run = [&](uint32_t seed) {
    LoadSimulator sim(seed);
    std::vector<std::pair<float, bool>> plans;
    for (int i = 0; i < 40; ++i) {
      LoadPlan p = sim.Plan(b, "f", true);
      plans.emplace_back(p.delay, p.result.filled);
    }
    return plans;
  };
  auto a = run(42);
  EXPECT_EQ(a, run(42));
  EXPECT_NE(a, run(43));
  // The bounds are wide on purpose: with a fill rate of 0.5 about 20 of 40 loads fill, and
  // anything from 6 to 34 passes. The seed is fixed, so the result doesn't vary between runs.
  int fills = 0;
  for (auto& [delay, filled] : a) {
    EXPECT_GE(delay, 0.5f);
    EXPECT_LE(delay, 3.0f);
    fills += filled;
  }
  EXPECT_GT(fills, 5);
  EXPECT_LT(fills, 35);
}

// Plays the same session twice through the whole scene and compares the traces. Each entry carries
// the frame number of its callback, so a shift of a single frame is enough to fail.
TEST(LoadSimulation, TheSameSeedReplaysAWholeMediationSession) {
  const char* settings = R"({"mediation": {"initLatency": 1,
      "interstitial": {"latency": [0.5, 2.5], "fillRate": 0.5}}})";
  auto session = [&](uint32_t seed) {
    sdktest::SdkScene s(settings, seed);
    std::string trace;
    FullscreenAdEvents e;
    e.loaded = [&](const std::string&) { trace += "S@" + std::to_string(s.harness->app().clock().frameCount()) + " "; };
    // A failure asks for the same unit again from inside the callback, while a fill asks for
    // nothing more. The trace is therefore a run of F entries that an S closes, if one comes
    // within the 30 seconds.
    e.loadFailed = [&](const std::string& unit, int) {
      trace += "F@" + std::to_string(s.harness->app().clock().frameCount()) + " ";
      s.sdk->mediation().LoadInterstitial(unit);
    };
    s.sdk->mediation().SetInterstitialEvents(e);
    // The first load is asked for only once initialization has answered, so the initLatency of 1
    // second also shows in the frame numbers.
    s.sdk->mediation().Initialize("", [&] { s.sdk->mediation().LoadInterstitial("0000000000000202"); });
    s.Advance(30);
    return trace;
  };
  std::string first = session(99);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, session(99));
}

// Each field is judged on its own: the reversed range and the fill rate above 1 fall back, while
// failFirst = 2 beside them is kept. A single number as latency sets both ends, so 4 gives 4 to 4.
// A sequence with a letter other than S or F is dropped whole, not cut to its good part.
TEST(SimulationSettings, BadValuesAreLoggedAndKeepTheirDefaults) {
  AdSimulationSettings d;
  AdSimulationSettings s = AdSimulationSettings::Parse(R"({
    "platform": "WINDOWS", "rewardedCountdownSeconds": -1, "unitsPerPoint": "two",
    "mediation": {"initLatency": 3, "interstitial": {"latency": [2, 1], "fillRate": 1.5, "failFirst": 2},
                  "rewarded": {"latency": 4, "sequence": "FX"}, "banner": 7},
    "admob": {"rectangle": {"latency": [0.5, 0.75], "sequence": "FFS"}}})");
  EXPECT_EQ(s.platform, "ANDROID");
  EXPECT_EQ(s.rewardedCountdownSeconds, d.rewardedCountdownSeconds);
  EXPECT_EQ(s.unitsPerPoint, d.unitsPerPoint);
  EXPECT_EQ(s.mediationInitLatency, 3);
  EXPECT_EQ(s.interstitial.latencyMin, d.interstitial.latencyMin) << "[2, 1] is no range";
  EXPECT_EQ(s.interstitial.fillRate, d.interstitial.fillRate);
  EXPECT_EQ(s.interstitial.failFirst, 2);
  EXPECT_EQ(s.rewarded.latencyMin, 4);
  EXPECT_EQ(s.rewarded.latencyMax, 4);
  EXPECT_EQ(s.rewarded.sequence, "");
  EXPECT_EQ(s.admobRectangle.latencyMax, 0.75f);
  EXPECT_EQ(s.admobRectangle.sequence, "FFS");
  // Text that can't be parsed still gives usable settings, with the defaults in place.
  AdSimulationSettings broken = AdSimulationSettings::Parse("{not json");
  EXPECT_EQ(broken.rewardedCountdownSeconds, 5);
}

TEST(SimulationSettings, TheShippedFilesReadCleanly) {
  std::vector<std::string> warnings;
  int id = AddLogListener([&](LogLevel level, std::string_view line) {
    if (level != LogLevel::Debug) warnings.emplace_back(line);
  });
  auto simulation = ReadFile(std::string(JIKENBO_ASSETS) + "/settings/AdSimulation.json");
  auto ads = ReadFile(std::string(JIKENBO_ASSETS) + "/settings/AdvertisementData.json");
  ASSERT_TRUE(simulation && ads);
  AdSimulationSettings s = AdSimulationSettings::Parse(*simulation);
  auto data = AdvertisementData::Parse(*ads);
  RemoveLogListener(id);
  // Comparing with an empty list, not just asking whether it is empty, makes gtest print the
  // offending lines.
  EXPECT_EQ(warnings, std::vector<std::string>{});
  ASSERT_TRUE(data);
  EXPECT_EQ(s.rewardedCountdownSeconds, 5);
  EXPECT_EQ(data->ANDROID.MAX_REWARD.size(), 16u);
  EXPECT_EQ(data->IOS.ADMOB_RECTANGLE_3.size(), 38u);
  EXPECT_NE(data->IOS.MAX_BANNER, data->ANDROID.MAX_BANNER);
}

TEST(AdvertisementSettings, AnIdOfTheWrongShapeIsNamedInTheLog) {
  std::vector<std::string> warnings;
  int id = AddLogListener([&](LogLevel level, std::string_view line) {
    if (level != LogLevel::Debug) warnings.emplace_back(line);
  });
  auto data = AdvertisementData::Parse(R"({"IOS": {"MAX_REWARD": "ABC"}})");
  // The listener goes before the ASSERT, which leaves the test at once on failure and would
  // otherwise leave a listener pointing at a dead vector.
  RemoveLogListener(id);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->IOS.MAX_REWARD, "ABC") << "kept: the service decides what to do with it";
  bool named = false;
  for (auto& w : warnings) named |= w.find("IOS.MAX_REWARD 'ABC' is not 16 lower-case hexadecimal digits") != std::string::npos;
  EXPECT_TRUE(named);
  // Valid JSON whose root is not an object gives no data at all, unlike a single odd id.
  EXPECT_FALSE(AdvertisementData::Parse("[1, 2]"));
}

}  // namespace

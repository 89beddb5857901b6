/*
 * Pins down how a draw from 1 to 100 and five weights choose an ad network, numbered 0 to 4. Pick
 * is checked over the whole range of draws, From for the choice between normal and trap weights,
 * and Draw with both a random engine and a fixed source.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ads/AdNetworkDraw.h"
#include "content/Status.h"

namespace {

// The network of every draw 1..100, as a string of digits (draw b at index b-1).
std::string Bands(const AdNetworkRatios& r) {
  std::string s;
  // One digit per draw makes a whole band layout a single string, so a failure shows where an edge
  // moved.
  for (int b = 1; b <= 100; ++b) s += char('0' + AdNetworkDraw::Pick(r, b));
  return s;
}

std::string Times(char network, int count) { return std::string(count, network); }

struct BandCase {
  const char* name;
  AdNetworkRatios ratios;
  std::string expected;
};

}  // namespace

TEST(AdNetworkDraw, EachDrawFallsIntoTheBandTheWeightsGiveIt) {
  // For 30/30/20/10/10 the running sums are 30, 60, 80 and 90, and a draw equal to a sum belongs
  // to the next network. So 0 gets 1..29, which is 29 draws, and 4 gets 90..100, which is 11. The
  // last band with a weight keeps its upper edge: in 20/20/20/20/0, network 3 has 60..80, 21
  // draws, and 81..100 fall back to 0.
  const BandCase cases[] = {
      {"all weights 0: always the first unit", {0, 0, 0, 0, 0}, Times('0', 100)},
      {"30/30/20/10/10: a shared edge goes to the later network",
       {30, 30, 20, 10, 10},
       Times('0', 29) + Times('1', 30) + Times('2', 20) + Times('3', 10) + Times('4', 11)},
      {"40/30/0/20/10: a weight of 0 removes its band",
       {40, 30, 0, 20, 10},
       Times('0', 39) + Times('1', 30) + Times('3', 20) + Times('4', 11)},
      {"20/20/20/20/0 (sum 80): draws past every band go to the first unit",
       {20, 20, 20, 20, 0},
       Times('0', 19) + Times('1', 20) + Times('2', 20) + Times('3', 21) + Times('0', 20)},
      {"50/50/50/0/0 (sum over 100): only 100 reaches the third unit",
       {50, 50, 50, 0, 0},
       Times('0', 49) + Times('1', 50) + Times('2', 1)},
      {"only the first unit's weight: its own weight is never tested", {100, 0, 0, 0, 0}, Times('0', 100)},
      {"the first unit at 0 and Pangle at 100: the band starts at 0, so every draw",
       {0, 0, 0, 0, 100},
       Times('4', 100)},
  };
  for (const BandCase& c : cases) EXPECT_EQ(Bands(c.ratios), c.expected) << c.name;
}

TEST(AdNetworkDraw, WeightsNearTheLimitsOfSixtyFourBitsCompareWithoutWrapping) {
  // 2^61 fits in int64_t, but not in 32 bits.
  const int64_t huge = int64_t(1) << 61;
  EXPECT_EQ(Bands({0, 0, 0, 0, huge}), Times('4', 100));
  EXPECT_EQ(Bands({huge, 10, 0, 0, 0}), Times('0', 100));
}

TEST(AdNetworkDraw, TheTrapFlagTakesTheTrapWeights) {
  Status s;
  // The ten weights all differ, so a field taken from the wrong place shows up in the comparison.
  s.AdmobRatio1 = 1, s.AdmobRatio2 = 2, s.AdmobRatio3 = 3, s.AdgRatio = 4, s.PangleRatio = 5;
  s.TrapAdmobRatio1 = 10, s.TrapAdmobRatio2 = 20, s.TrapAdmobRatio3 = 30, s.TrapAdgRatio = 40,
  s.TrapPangleRatio = 50;
  AdNetworkRatios normal = AdNetworkRatios::From(s, false);
  AdNetworkRatios trap = AdNetworkRatios::From(s, true);
  EXPECT_EQ((std::array<int64_t, 5>{normal.admob1, normal.admob2, normal.admob3, normal.adg, normal.pangle}),
            (std::array<int64_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ((std::array<int64_t, 5>{trap.admob1, trap.admob2, trap.admob3, trap.adg, trap.pangle}),
            (std::array<int64_t, 5>{10, 20, 30, 40, 50}));
}

TEST(AdNetworkDraw, ARandomDrawIsUniformOverOneToAHundred) {
  // The fixed seed repeats the same engine output on each run. The tolerance of 0.02 is 400 of the
  // 20000 draws.
  std::mt19937 random(7);
  std::array<int, 5> seen{};
  const AdNetworkRatios r{25, 25, 25, 25, 0};
  for (int i = 0; i < 20000; ++i) ++seen[AdNetworkDraw::Draw(r, random)];
  // Bands: 0 takes 1..24, 1 25..49, 2 50..74, 3 75..100.
  EXPECT_NEAR(seen[0] / 20000.0, 0.24, 0.02);
  EXPECT_NEAR(seen[1] / 20000.0, 0.25, 0.02);
  EXPECT_NEAR(seen[2] / 20000.0, 0.25, 0.02);
  EXPECT_NEAR(seen[3] / 20000.0, 0.26, 0.02);
  EXPECT_EQ(seen[4], 0);
}

TEST(AdNetworkDraw, AnInjectedSourceDecidesTheDraw) {
  int64_t next = 0;
  // Captures `next` by reference, so each assignment in the loop sets the following draw. The
  // values 30, 60, 80 and 90 are the first draws of their bands, and 1 and 100 are the ends of the
  // range.
  auto source = [&next] { return next; };
  const AdNetworkRatios r{30, 30, 20, 10, 10};
  for (auto [b, network] : std::array<std::pair<int64_t, int32_t>, 6>{{{1, 0}, {30, 1}, {60, 2}, {80, 3}, {90, 4}, {100, 4}}}) {
    next = b;
    EXPECT_EQ(AdNetworkDraw::Draw(r, source), network) << "draw " << b;
  }
}

// The draw of the network (0..4) that serves the next medium rectangle, from the
// five weights of the content document (out of 100):
//   0 AdMob 1st unit, 1 AdMob 2nd unit, 2 AdMob 3rd unit, 3 ADG, 4 Pangle.
// A draw b in 1..100 falls into closed bands [r1, r1+r2], [r1+r2, c], [c, c+g],
// [c+g, c+g+p] (c = r1+r2+r3); a later band wins on a shared edge, a band of
// weight 0 is skipped, and network 0 takes everything no band covers.
#pragma once
#include <cstdint>
#include <functional>
#include <random>

struct Status;

struct AdNetworkRatios {
  int64_t admob1 = 0, admob2 = 0, admob3 = 0, adg = 0, pangle = 0;

  // The normal (trap false) or the trap weights of the document's switches.
  static AdNetworkRatios From(const Status& status, bool trap);
};

class AdNetworkDraw {
 public:
  // The network of the draw b (1..100).
  static int32_t Pick(const AdNetworkRatios& ratios, int64_t b);
  // Draws b uniformly from 1..100 with `random` and picks.
  static int32_t Draw(const AdNetworkRatios& ratios, std::mt19937& random);
  // The same with any source of b (tests).
  static int32_t Draw(const AdNetworkRatios& ratios, const std::function<int64_t()>& oneToHundred);
};

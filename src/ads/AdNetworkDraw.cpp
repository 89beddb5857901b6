#include "ads/AdNetworkDraw.h"

#include "content/Status.h"

AdNetworkRatios AdNetworkRatios::From(const Status& s, bool trap) {
  if (trap) return {s.TrapAdmobRatio1, s.TrapAdmobRatio2, s.TrapAdmobRatio3, s.TrapAdgRatio, s.TrapPangleRatio};
  return {s.AdmobRatio1, s.AdmobRatio2, s.AdmobRatio3, s.AdgRatio, s.PangleRatio};
}

// Each test overrides the one before, so a draw on a shared edge goes to the later
// network; the first unit's own weight is never tested, it is the fallback.
int32_t AdNetworkDraw::Pick(const AdNetworkRatios& r, int64_t b) {
  const int64_t c = r.admob1 + r.admob2 + r.admob3;
  int32_t result = (r.admob2 != 0 && r.admob1 <= b && b <= r.admob1 + r.admob2) ? 1 : 0;
  if (r.admob3 != 0 && r.admob1 + r.admob2 <= b && b <= c) result = 2;
  if (r.adg != 0 && c <= b && b <= c + r.adg) result = 3;
  if (r.pangle != 0 && c + r.adg <= b && b <= c + r.adg + r.pangle) result = 4;
  return result;
}

int32_t AdNetworkDraw::Draw(const AdNetworkRatios& ratios, std::mt19937& random) {
  std::uniform_int_distribution<int> zeroTo99(0, 99);
  return Pick(ratios, zeroTo99(random) + 1);
}

int32_t AdNetworkDraw::Draw(const AdNetworkRatios& ratios, const std::function<int64_t()>& oneToHundred) {
  return Pick(ratios, oneToHundred());
}

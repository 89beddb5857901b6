/*
 * Tests ids and keys by exact length and character class, through one helper that takes the class
 * as a predicate. The ranges are plain ASCII, so the locale plays no part.
 */
#include "engine/sdk/IdShapes.h"

#include <algorithm>

namespace eng::IdShapes {
namespace {

bool All(std::string_view s, size_t count, bool (*ok)(char)) {
  return s.size() == count && std::all_of(s.begin(), s.end(), ok);
}
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool LowerHex(char c) { return Digit(c) || (c >= 'a' && c <= 'f'); }
bool LowerAlnum(char c) { return Digit(c) || (c >= 'a' && c <= 'z'); }
bool UpperAlnum(char c) { return Digit(c) || (c >= 'A' && c <= 'Z'); }
bool KeyChar(char c) { return LowerAlnum(c) || UpperAlnum(c) || c == '-'; }

}  // namespace

bool IsDigits(std::string_view s, size_t count) { return All(s, count, Digit); }
bool IsMediationSdkKey(std::string_view s) { return All(s, 86, KeyChar); }
bool IsMediationUnitId(std::string_view s) { return All(s, 16, LowerHex); }
bool IsTenjinApiKey(std::string_view s) { return All(s, 32, UpperAlnum); }
bool IsAdjustAppToken(std::string_view s) { return All(s, 12, LowerAlnum); }
bool IsAdjustEventToken(std::string_view s) { return All(s, 6, LowerAlnum); }

// The length is checked first, so the fixed index and the substr offsets below stay in range.
bool IsBannerViewUnitId(std::string_view s) {
  constexpr std::string_view prefix = "ca-app-pub-";
  if (s.size() != 38 || s.substr(0, prefix.size()) != prefix || s[27] != '/') return false;
  // The prefix fills 0 to 10, the first digits 11 to 26, the slash 27 and the last ten digits 28
  // to 37, 38 characters in all.
  return IsDigits(s.substr(11, 16), 16) && IsDigits(s.substr(28), 10);
}

}  // namespace eng::IdShapes

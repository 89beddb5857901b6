// engine/sdk: the shapes of the keys and ids the ad and tracking services take.
// The desktop services warn about an id of the wrong shape (a typo in a settings
// file shows at once) and go on.
#pragma once
#include <string_view>

namespace eng::IdShapes {

bool IsMediationSdkKey(std::string_view s);   // 86 letters, digits and '-'
bool IsMediationUnitId(std::string_view s);   // 16 lower-case hexadecimal digits
bool IsBannerViewUnitId(std::string_view s);  // "ca-app-pub-" 16 digits "/" 10 digits
bool IsTenjinApiKey(std::string_view s);      // 32 upper-case letters and digits
bool IsAdjustAppToken(std::string_view s);    // 12 lower-case letters and digits
bool IsAdjustEventToken(std::string_view s);  // 6 lower-case letters and digits
bool IsDigits(std::string_view s, size_t count);

}  // namespace eng::IdShapes

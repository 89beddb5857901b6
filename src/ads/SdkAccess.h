// Where the game's ad and tracking classes reach the outside services and the ad
// settings of the running app (assets/settings/AdvertisementData.json).
#pragma once
#include <string>

namespace eng {
class SdkServices;
struct AdvertisementData;
struct AdvertisementRecord;
}  // namespace eng

// The running app's services; null (with one log line) when there is none.
eng::SdkServices* GameSdk();
// The ad settings, read once per assets folder. Empty values when the file is missing.
const eng::AdvertisementData& GameAdvertisementData();
// The record of the platform the build stands in for ("IOS" or "ANDROID").
const eng::AdvertisementRecord& PlatformAdvertisement();
// "IOS" or "ANDROID".
std::string GamePlatform();

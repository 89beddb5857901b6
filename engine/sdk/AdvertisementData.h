// engine/sdk: the ad unit ids, SDK keys, app tokens and API keys of a build,
// read from assets/settings/AdvertisementData.json. The shipped file holds test
// values; real ones are set at build time. No id is built into the code.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// One platform's ids; the field names are the settings file's keys.
struct AdvertisementRecord {
  std::string MAX_REWARD, MAX_INTERSTIAL, MAX_BANNER;
  std::string ADMOB_APPID, ADMOB_RECTANGLE, ADMOB_RECTANGLE_2, ADMOB_RECTANGLE_3, ADMOB_RECTANGLE_4,
      ADMOB_RECTANGLE_5;
  std::string ADGENE_RECTANGLE;
  std::string PANGLE_APPID, PANGLE_RECTANGLE, PANGLE_BANNER;
  std::string HOUSE;
  std::string GA_GAME_KEY, GA_SECRET_KEY;
  std::string ADJUST_APP_TOKEN;
};

struct AdvertisementData {
  AdvertisementRecord IOS, ANDROID;
  std::string MAX_SDK_KEY;
  std::string TENJIN_API_KEY;

  // "IOS" or "ANDROID" (anything else gives ANDROID).
  const AdvertisementRecord& ForPlatform(std::string_view platform) const {
    return platform == "IOS" ? IOS : ANDROID;
  }

  // The file's text. Missing keys stay empty and are logged, as are ids of the
  // wrong shape; nullopt only when the text is not a JSON object.
  static std::optional<AdvertisementData> Parse(std::string_view json);
};

}  // namespace eng

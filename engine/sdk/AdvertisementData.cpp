/*
 * Reads the ids and keys of both platforms from the settings text into an AdvertisementData. Parse
 * takes the two keys shared by the platforms from the top level, then ReadRecord fills one record
 * per platform through Read, which pairs each key with a shape check and a phrase describing that
 * shape for the log. The checks only warn: a value of the wrong shape is still stored, and the one
 * thing that makes Parse fail is text that is not a JSON object.
 */
#include "engine/sdk/AdvertisementData.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/sdk/IdShapes.h"

namespace eng {
namespace {

using nlohmann::json;
using Check = bool (*)(std::string_view);

// For keys with no known shape; since it accepts everything, the empty shape phrase passed along
// with it is never printed.
bool AnyText(std::string_view) { return true; }
// The length asked for is the text's own, which leaves the number of digits open; the second test
// refuses an empty text.
bool AdgLocation(std::string_view s) { return IdShapes::IsDigits(s, s.size()) && !s.empty(); }
bool PangleApp(std::string_view s) { return IdShapes::IsDigits(s, 7); }
bool PangleSlot(std::string_view s) { return IdShapes::IsDigits(s, 9); }
// The prefix takes 11 characters and the next part 16, which puts '~' at index 27; 10 more after
// it make 38. Only the length, the prefix and the '~' are looked at here.
bool AdmobApp(std::string_view s) { return s.size() == 38 && s.substr(0, 11) == "ca-app-pub-" && s[27] == '~'; }

void Read(const json& obj, const std::string& where, const char* key, std::string& out, Check check,
          const char* shape) {
  // A missing key and a value of another type, such as a bare number, are treated alike: the field
  // keeps what it had, which is empty for a freshly built record.
  if (!obj.contains(key) || !obj[key].is_string()) {
    LogWarning("AdvertisementData: " + where + key + " is missing or not a text");
    return;
  }
  out = obj[key].get<std::string>();
  if (!check(out)) LogWarning("AdvertisementData: " + where + key + " '" + out + "' is not " + shape);
}

void ReadRecord(const json& doc, const char* name, AdvertisementRecord& r) {
  // Returning here gives one warning for a missing record in place of one for each of its keys.
  if (!doc.contains(name) || !doc[name].is_object()) {
    LogWarning(std::string("AdvertisementData: the ") + name + " record is missing");
    return;
  }
  const json& o = doc[name];
  std::string at = std::string(name) + ".";
  const char* unit = "16 lower-case hexadecimal digits";
  const char* rect = "an ad unit id (ca-app-pub-, 16 digits, '/', 10 digits)";
  Read(o, at, "MAX_REWARD", r.MAX_REWARD, IdShapes::IsMediationUnitId, unit);
  Read(o, at, "MAX_INTERSTIAL", r.MAX_INTERSTIAL, IdShapes::IsMediationUnitId, unit);
  Read(o, at, "MAX_BANNER", r.MAX_BANNER, IdShapes::IsMediationUnitId, unit);
  Read(o, at, "ADMOB_APPID", r.ADMOB_APPID, AdmobApp, "an app id (ca-app-pub-, 16 digits, '~', 10 digits)");
  Read(o, at, "ADMOB_RECTANGLE", r.ADMOB_RECTANGLE, IdShapes::IsBannerViewUnitId, rect);
  Read(o, at, "ADMOB_RECTANGLE_2", r.ADMOB_RECTANGLE_2, IdShapes::IsBannerViewUnitId, rect);
  Read(o, at, "ADMOB_RECTANGLE_3", r.ADMOB_RECTANGLE_3, IdShapes::IsBannerViewUnitId, rect);
  Read(o, at, "ADMOB_RECTANGLE_4", r.ADMOB_RECTANGLE_4, IdShapes::IsBannerViewUnitId, rect);
  Read(o, at, "ADMOB_RECTANGLE_5", r.ADMOB_RECTANGLE_5, IdShapes::IsBannerViewUnitId, rect);
  Read(o, at, "ADGENE_RECTANGLE", r.ADGENE_RECTANGLE, AdgLocation, "a location id of digits");
  Read(o, at, "PANGLE_APPID", r.PANGLE_APPID, PangleApp, "a 7-digit app id");
  Read(o, at, "PANGLE_RECTANGLE", r.PANGLE_RECTANGLE, PangleSlot, "a 9-digit slot id");
  Read(o, at, "PANGLE_BANNER", r.PANGLE_BANNER, PangleSlot, "a 9-digit slot id");
  Read(o, at, "HOUSE", r.HOUSE, AnyText, "");
  Read(o, at, "GA_GAME_KEY", r.GA_GAME_KEY, AnyText, "");
  Read(o, at, "GA_SECRET_KEY", r.GA_SECRET_KEY, AnyText, "");
  Read(o, at, "ADJUST_APP_TOKEN", r.ADJUST_APP_TOKEN, IdShapes::IsAdjustAppToken,
       "an app token (12 lower-case letters and digits)");
}

}  // namespace

std::optional<AdvertisementData> AdvertisementData::Parse(std::string_view text) {
  json doc = ParseOutsideJson(text);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError("AdvertisementData: the settings text is not a JSON object");
    return std::nullopt;
  }
  AdvertisementData d;
  Read(doc, "", "MAX_SDK_KEY", d.MAX_SDK_KEY, IdShapes::IsMediationSdkKey,
       "an SDK key (86 letters, digits and '-')");
  Read(doc, "", "TENJIN_API_KEY", d.TENJIN_API_KEY, IdShapes::IsTenjinApiKey,
       "an API key (32 upper-case letters and digits)");
  // Both records are read whichever platform is in use, since ForPlatform chooses between them
  // later; a gap in either one is therefore logged.
  ReadRecord(doc, "IOS", d.IOS);
  ReadRecord(doc, "ANDROID", d.ANDROID);
  return d;
}

}  // namespace eng

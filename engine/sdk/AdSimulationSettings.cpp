/*
 * Turns the JSON text of the simulation settings into an AdSimulationSettings whose fields already
 * hold their defaults. Parse walks the document section by section and hands each key to a small
 * reader, which checks type and range and writes to the field only when the value passes. A
 * missing key is passed over silently, while a bad one is logged with its path, such as
 * "mediation.banner.fillRate", so one mistake costs one setting and not the whole file. The
 * readers share no state beyond the document and the settings being filled.
 */
#include "engine/sdk/AdSimulationSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

using nlohmann::json;

const char* kWhere = "AdSimulation.json: ";

// The range is checked on the double and only a passing value is narrowed to float, so 1e300 is
// refused before it could overflow. For fillRate, with the range 0 to 1, both 0 and 1 pass, while
// 1.5 leaves the default of 1.
void ReadFloat(const json& obj, const char* key, float& out, float min, float max, const std::string& path) {
  // This test has to come first: operator[] on a const json must not be given a key that is
  // absent.
  if (!obj.contains(key)) return;
  const json& v = obj[key];
  if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
    LogWarning(std::string(kWhere) + path + key + " must be a number from " + std::to_string(min) + " to " +
               std::to_string(max) + " (got " + JsonHead(v) + "); keeping " + std::to_string(out));
    return;
  }
  out = v.get<float>();
}

// The number must be written as an integer: 3 passes but 3.0 is refused, because the parser stores
// it as a float. Comparing as int64_t catches 5000000000 before it is cut down to int.
void ReadInt(const json& obj, const char* key, int& out, int min, int max, const std::string& path) {
  if (!obj.contains(key)) return;
  const json& v = obj[key];
  if (!v.is_number_integer() || v.get<int64_t>() < min || v.get<int64_t>() > max) {
    LogWarning(std::string(kWhere) + path + key + " must be a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + " (got " + JsonHead(v) + "); keeping " + std::to_string(out));
    return;
  }
  out = v.get<int>();
}

void ReadString(const json& obj, const char* key, std::string& out, const std::string& path) {
  if (!obj.contains(key)) return;
  if (!obj[key].is_string()) {
    LogWarning(std::string(kWhere) + path + key + " must be a text (got " + JsonHead(obj[key]) + ")");
    return;
  }
  out = obj[key].get<std::string>();
}

// "latency": 1.5 or "latency": [1.0, 2.0]
void ReadLatency(const json& obj, LoadBehaviour& b, const std::string& path) {
  // A single number sets both ends, so 1.5 gives a fixed delay of 1.5 seconds. A pair must be in
  // ascending order, equal ends allowed; [2, 1] or a negative start is logged and both old values
  // stay.
  if (!obj.contains("latency")) return;
  const json& v = obj["latency"];
  if (v.is_number() && v.get<double>() >= 0) {
    b.latencyMin = b.latencyMax = v.get<float>();
  } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() && v[0].get<double>() >= 0 &&
             v[0].get<double>() <= v[1].get<double>()) {
    b.latencyMin = v[0].get<float>();
    b.latencyMax = v[1].get<float>();
  } else {
    LogWarning(std::string(kWhere) + path + "latency must be seconds or [min, max] seconds (got " + JsonHead(v) + ")");
  }
}

void ReadBehaviour(const json& parent, const char* key, LoadBehaviour& b, const std::string& parentPath) {
  if (!parent.contains(key)) return;
  const json& obj = parent[key];
  std::string path = parentPath + key + ".";
  if (!obj.is_object()) {
    LogWarning(std::string(kWhere) + parentPath + key + " must be an object (got " + JsonHead(obj) + ")");
    return;
  }
  ReadLatency(obj, b, path);
  ReadFloat(obj, "fillRate", b.fillRate, 0, 1, path);
  ReadInt(obj, "failFirst", b.failFirst, 0, 1000000, path);
  ReadInt(obj, "failCode", b.failCode, -100000, 100000, path);
  // The text is read into a copy so that a bad one cannot reach the settings: "FFS" is taken,
  // "FfS" is logged and the earlier sequence stays.
  std::string sequence = b.sequence;
  ReadString(obj, "sequence", sequence, path);
  if (sequence.find_first_not_of("FS") != std::string::npos) {
    LogWarning(std::string(kWhere) + path + "sequence may hold only F (fail) and S (fill): '" + sequence + "'");
  } else {
    b.sequence = sequence;
  }
}

const json& Section(const json& doc, const char* key) {
  // Static because the function returns a reference, which must outlive the call. Callers find no
  // keys in this empty object, so an absent or malformed section leaves its defaults alone without
  // a check at each call.
  static const json empty = json::object();
  if (!doc.contains(key)) return empty;
  if (!doc[key].is_object()) {
    LogWarning(std::string(kWhere) + key + " must be an object (got " + JsonHead(doc[key]) + ")");
    return empty;
  }
  return doc[key];
}

}  // namespace

AdSimulationSettings AdSimulationSettings::Parse(std::string_view text) {
  AdSimulationSettings s;
  // An empty text returns the defaults without the error logged below for text that fails to
  // parse.
  if (text.empty()) return s;
  json doc = ParseOutsideJson(text);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError(std::string(kWhere) + "not a JSON object; the ad services use their defaults");
    return s;
  }
  ReadString(doc, "platform", s.platform, "");
  // Matched exactly, so "ios" also ends up as ANDROID; after this, platform is one of the two
  // names.
  if (s.platform != "IOS" && s.platform != "ANDROID") {
    LogWarning(std::string(kWhere) + "platform must be IOS or ANDROID (got '" + s.platform + "'); using ANDROID");
    s.platform = "ANDROID";
  }
  ReadFloat(doc, "unitsPerPoint", s.unitsPerPoint, 0.1f, 10, "");
  ReadInt(doc, "rewardedCountdownSeconds", s.rewardedCountdownSeconds, 0, 600, "");

  const json& mediation = Section(doc, "mediation");
  ReadFloat(mediation, "initLatency", s.mediationInitLatency, 0, 600, "mediation.");
  ReadBehaviour(mediation, "interstitial", s.interstitial, "mediation.");
  ReadBehaviour(mediation, "rewarded", s.rewarded, "mediation.");
  ReadBehaviour(mediation, "banner", s.banner, "mediation.");
  ReadFloat(mediation, "bannerRetrySeconds", s.bannerRetrySeconds, 0.1f, 3600, "mediation.");
  ReadFloat(mediation, "bannerRefreshSeconds", s.bannerRefreshSeconds, 0, 3600, "mediation.");

  const json& admob = Section(doc, "admob");
  ReadBehaviour(admob, "rectangle", s.admobRectangle, "admob.");
  ReadString(admob, "testUnitId", s.admobTestUnitId, "admob.");

  const json& adg = Section(doc, "adg");
  ReadBehaviour(adg, "rectangle", s.adgRectangle, "adg.");
  ReadInt(adg, "errorLimit", s.adgErrorLimit, 1, 1000000, "adg.");

  ReadBehaviour(Section(doc, "pangle"), "expressBanner", s.pangleExpress, "pangle.");

  const json& firebase = Section(doc, "firebase");
  ReadFloat(firebase, "dependencyCheckLatency", s.firebaseDependencyLatency, 0, 600, "firebase.");
  ReadString(firebase, "dependencyStatus", s.firebaseDependencyStatus, "firebase.");

  ReadFloat(Section(doc, "adjust"), "callbackLatency", s.adjustLatency, 0, 600, "adjust.");
  return s;
}

}  // namespace eng

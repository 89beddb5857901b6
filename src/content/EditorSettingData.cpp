/*
 * Turns the packaged JSON settings into an EditorSettingData. Load reads the file and hands its
 * text to Parse, which starts from the built-in values and lets the Take overloads overwrite those
 * that fit; Get keeps the result for the running app. Failures are logged instead of returned, so
 * callers always receive a usable struct.
 */
#include "content/EditorSettingData.h"

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"

namespace {

void Take(const nlohmann::json& doc, const char* key, std::string& out, const std::string& source) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return;
  if (it->is_string()) out = it->get<std::string>();
  else eng::LogWarning(source + ": " + key + " is not a text, kept \"" + out + "\"");
}

void Take(const nlohmann::json& doc, const char* key, int32_t& out, const std::string& source) {
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return;
  // The range is tested on the 64-bit value before narrowing, so 3000000000 is logged and skipped
  // instead of wrapping. A number written as 2.0 is a float to the library and is skipped too.
  if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX)
    out = int32_t(it->get<int64_t>());
  else eng::LogWarning(source + ": " + key + " is not an int32, kept " + std::to_string(out));
}

}  // namespace

EditorSettingData EditorSettingData::Parse(const std::string& text, const std::string& source) {
  EditorSettingData s;
  std::string why;
  nlohmann::json doc = eng::ParseOutsideJson(text, &why);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::LogError(source + ": not a JSON object" + (why.empty() ? "" : " (" + why + ")") + ", the built-in settings apply");
    return s;
  }
  Take(doc, "TARGET_DIRECTORY_NAME", s.TARGET_DIRECTORY_NAME, source);
  Take(doc, "TARGET_DIRECTORY_NUMBER", s.TARGET_DIRECTORY_NUMBER, source);
  Take(doc, "PRIVACY_POLICY", s.PRIVACY_POLICY, source);
  Take(doc, "REMOTE_URL", s.REMOTE_URL, source);
  Take(doc, "SHARE_TEXT", s.SHARE_TEXT, source);
  Take(doc, "REVIEW_DEFAULT_TEXT", s.REVIEW_DEFAULT_TEXT, source);
  Take(doc, "REVIEW_HINT_TEXT", s.REVIEW_HINT_TEXT, source);
  Take(doc, "PUSH_TEXT_48H", s.PUSH_TEXT_48H, source);
  Take(doc, "PUSH_TEXT_168H", s.PUSH_TEXT_168H, source);
  Take(doc, "RECRUIT_URL", s.RECRUIT_URL, source);
  // An empty address in the file counts as a missing one.
  if (s.REMOTE_URL.empty()) s.REMOTE_URL = kDefaultRemoteUrl;
  return s;
}

EditorSettingData EditorSettingData::Load(const std::string& assetsDir) {
  std::string path = assetsDir + "/" + kResource;
  auto text = eng::ReadAssetFile(path);
  if (!text) {
    eng::LogError("EditorSettingData: cannot read " + path + ", the built-in settings apply");
    return {};
  }
  return Parse(*text, path);
}

const EditorSettingData& EditorSettingData::Get() {
  static std::string loadedFrom;
  static EditorSettingData settings;
  static bool loaded = false;
  eng::App* app = eng::App::Current();
  std::string assets = app ? app->config().assetsDir : std::string();
  // Loads again when the assets folder differs from the last one, for instance when the first call
  // came before an app existed. The same static object is overwritten, so references handed out
  // earlier stay valid but see the new values.
  if (!loaded || assets != loadedFrom) {
    settings = Load(assets.empty() ? "assets" : assets);
    loadedFrom = assets;
    loaded = true;
  }
  return settings;
}

/*
 * Looks up one value in a JSON settings file under the app's assets folder. Each call reads and
 * parses the file again, so nothing is cached and an edited file counts at the next call.
 */
#include "tracking/SettingsFile.h"

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"

namespace {

// The result is an object in every case, empty on failure, so callers can search it without
// checking.
nlohmann::json ReadObject(const std::string& file) {
  eng::App* app = eng::App::Current();
  if (!app) return nlohmann::json::object();
  std::optional<std::string> text = eng::ReadAssetFile(app->config().assetsDir + "/" + file);
  if (!text) return nlohmann::json::object();
  std::string why;
  nlohmann::json doc = eng::ParseOutsideJson(*text, &why);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::LogWarning(file + ": not a JSON object" + (why.empty() ? "" : " (" + why + ")") + ", the built-in values apply");
    return nlohmann::json::object();
  }
  return doc;
}

}  // namespace

std::string SettingsFile::GetString(const std::string& file, const std::string& key, const std::string& def) {
  nlohmann::json doc = ReadObject(file);
  auto it = doc.find(key);
  // An explicit null counts as a missing key and gives no warning.
  if (it == doc.end() || it->is_null()) return def;
  if (it->is_string()) return it->get<std::string>();
  eng::LogWarning(file + ": " + key + " is not a text, kept \"" + def + "\"");
  return def;
}

double SettingsFile::GetNumber(const std::string& file, const std::string& key, double def) {
  nlohmann::json doc = ReadObject(file);
  auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return def;
  // Integers and fractions both pass, so 3 reads as 3.0; a quoted "3" gives the default.
  if (it->is_number()) return it->get<double>();
  eng::LogWarning(file + ": " + key + " is not a number, kept " + std::to_string(def));
  return def;
}

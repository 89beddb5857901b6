/*
 * Turns questionnaire text into a list of records and draws from it at random. Load reads the
 * asset and hands its text to Parse, which checks the root object and passes its list elements
 * through ReadRecord; Pick then works on the records that survived. An unreadable or misshapen
 * file comes back as nullopt, while a bad element costs just itself.
 */
#include "modes/case/QandAJson.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetFiles.h"

namespace {

bool ReadRecord(const nlohmann::json& e, QandAJson& out) {
  if (!e.is_object()) return false;
  // The fields are written one by one, so a record that fails at "no" already holds its "mes" and
  // "yes"; on false the caller has to drop it.
  for (auto [key, field] : {std::pair{"mes", &out.mes}, std::pair{"yes", &out.yes}, std::pair{"no", &out.no}}) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_string()) return false;
    *field = it->get<std::string>();
  }
  return true;
}

}  // namespace

std::optional<InputJson> InputJson::Parse(const std::string& text, const std::string& source) {
  nlohmann::json doc = eng::ParseOutsideJson(text);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("data") || !doc["data"].is_array()) {
    eng::LogError(source + ": the questionnaire is not an object with a \"data\" list");
    return std::nullopt;
  }
  InputJson out;
  const auto& list = doc["data"];
  // The index in the warning is the position in the file: of three elements with the second one
  // bad, data ends up with two and the log names data[1].
  for (size_t i = 0; i < list.size(); ++i) {
    QandAJson record;
    if (ReadRecord(list[i], record)) out.data.push_back(std::move(record));
    else eng::LogWarning(source + ": data[" + std::to_string(i) + "] needs the texts \"mes\", \"yes\" and \"no\"; skipped");
  }
  return out;
}

std::optional<InputJson> InputJson::Load(const std::string& assetsDir, const std::string& resource) {
  std::string path = assetsDir + "/" + resource;
  std::optional<std::string> text = eng::ReadAssetFile(path);
  if (!text) {
    eng::LogError("QandADialog: the questionnaire \"" + path + "\" cannot be read");
    return std::nullopt;
  }
  return Parse(*text, resource);
}

const QandAJson* InputJson::Pick(std::mt19937& random) const {
  if (data.empty()) return nullptr;
  // Both bounds are inclusive, hence size() - 1. On an empty list that would wrap round to the
  // largest size_t, so the empty check has to come first.
  std::uniform_int_distribution<size_t> draw(0, data.size() - 1);
  return &data[draw(random)];
}

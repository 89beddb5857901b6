/*
 * Keeps preferences as a map of 32-bit ints and texts, stored on disk as one JSON object. Load
 * replaces the map; the setters and deletes then change only memory and mark it dirty, and Flush
 * writes the whole map. A call that changes nothing leaves the mark alone, which spares a write.
 */
#include "engine/storage/PreferenceStore.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {

// Unsigned values are tested first, because one above the int64 range would not survive the signed
// read below. 2147483647 fits, 2147483648 does not, and a float such as 1.0 is refused.
bool FitsInt32(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
  if (!v.is_number_integer()) return false;
  auto n = v.get<int64_t>();
  return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

}  // namespace

bool PreferenceStore::Load(std::string path) {
  _path = std::move(path);
  // Reset before anything can fail, so after a failed load the store is empty but keeps its path.
  _values.clear();
  _dirty = false;
  std::error_code ec;
  // No file yet is the normal first start, not a failure.
  if (!std::filesystem::exists(_path, ec)) return true;
  auto text = ReadFile(_path);
  if (!text) {
    LogError("PreferenceStore: cannot read '" + _path + "'; starting empty");
    return false;
  }
  std::string why;
  nlohmann::json doc = ParseOutsideJson(*text, &why);
  if (doc.is_discarded() || !doc.is_object()) {
    if (why.empty()) why = "a JSON " + JsonTypeName(doc) + ", not an object";
    LogError("PreferenceStore: '" + _path + "' is not a preference file (" + why + "); starting empty");
    MoveAside();
    return false;
  }
  for (auto& [key, v] : doc.items()) {
    if (v.is_string()) {
      _values.emplace(key, v.get<std::string>());
    } else if (FitsInt32(v)) {
      _values.emplace(key, int32_t(v.get<int64_t>()));
    } else {
      // A skipped entry is not in the map, so the next write of the file leaves it out.
      LogWarning("PreferenceStore: skipped '" + key + "' in '" + _path +
                 "': the value is neither a 32-bit int nor a text (" + JsonTypeName(v) + " " + JsonHead(v) + ")");
    }
  }
  return true;
}

// Keep the unreadable file so nothing the player had is thrown away.
void PreferenceStore::MoveAside() const {
  std::string target = _path + ".corrupt";
  std::error_code ec;
  // Earlier copies are kept: ".corrupt" comes first, then ".corrupt.2", ".corrupt.3" and so on,
  // and the numbering stops at 99.
  for (int n = 2; std::filesystem::exists(target, ec) && n < 100; ++n)
    target = _path + ".corrupt." + std::to_string(n);
  if (std::rename(_path.c_str(), target.c_str()) == 0)
    LogWarning("PreferenceStore: kept the unreadable file as '" + target + "'");
  else
    LogError("PreferenceStore: cannot move '" + _path + "' aside to '" + target + "'");
}

// Nothing is converted: a text "5" under this key gives def, just as a missing key does.
int32_t PreferenceStore::GetInt(std::string_view key, int32_t def) const {
  auto it = _values.find(key);
  if (it == _values.end()) return def;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  auto it = _values.find(key);
  // The comparison covers the type as well, so an int 5 replaces a text "5" and counts as a
  // change.
  if (it != _values.end() && it->second == Value(value)) return;
  _values.insert_or_assign(std::string(key), value);
  _dirty = true;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  auto it = _values.find(key);
  if (it != _values.end()) {
    // Null when the key holds an int, which is then replaced by the text.
    const std::string* old = std::get_if<std::string>(&it->second);
    if (old && *old == value) return;
  }
  _values.insert_or_assign(std::string(key), std::string(value));
  _dirty = true;
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it == _values.end()) return;
  _values.erase(it);
  _dirty = true;
}

void PreferenceStore::DeleteAll() {
  if (_values.empty()) return;
  _values.clear();
  _dirty = true;
}

bool PreferenceStore::Flush() {
  if (_path.empty()) {
    LogError("PreferenceStore: Flush without a file (Load was never given a path)");
    return false;
  }
  // A clean store is still written when its file is missing, so the first Flush creates the file
  // even with no preferences set.
  if (!_dirty) {
    std::error_code ec;
    if (std::filesystem::exists(_path, ec)) return true;
  }
  nlohmann::json doc = nlohmann::json::object();
  for (auto& entry : _values)
    std::visit([&](auto& x) { doc[entry.first] = x; }, entry.second);
  // A text that is not valid UTF-8 is stored with U+FFFD in place of the bad bytes.
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!WriteFileAtomic(_path, text)) {
    LogError("PreferenceStore: the preferences were not saved to '" + _path + "'");
    return false;
  }
  // Cleared only after the write succeeded, so a failed Flush is tried again by the next one.
  _dirty = false;
  return true;
}

}  // namespace eng

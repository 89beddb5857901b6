/*
 * Keeps a list of pending notifications in memory and mirrors it to a JSON file. The constructor
 * loads the file once; after that Schedule and CancelAll change the list first and then rewrite
 * the file whole. Schedule lets IsoTime decide whether a time can be shown: an empty text means
 * refused, and the list stays as it was.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace eng {

namespace {

// A later second would need a five-digit year and break IsoTime's fixed 20-character form.
constexpr int64_t kLastSecond = 253402300799;  // 9999-12-31T23:59:59Z

using nlohmann::json;

json ToJson(const PendingNotification& n) {
  return {{"id", n.id},
          {"title", n.title},
          {"body", n.body},
          {"fire_time", n.fireTime},
          {"delay_seconds", n.delaySeconds}};
}

// Accepts an entry only if all five fields are there with the right type; n is written last, so a
// refusal leaves it untouched.
bool FromJson(const json& j, PendingNotification& n) {
  if (!j.is_object()) return false;
  auto id = j.find("id");
  auto title = j.find("title");
  auto body = j.find("body");
  auto fire = j.find("fire_time");
  auto delay = j.find("delay_seconds");
  if (id == j.end() || !id->is_number_integer() || title == j.end() || !title->is_string() ||
      body == j.end() || !body->is_string() || fire == j.end() || !fire->is_string() ||
      delay == j.end() || !delay->is_number_integer())
    return false;
  // Read as 64 bits first, so an id of 3000000000 is refused instead of being narrowed to another
  // int.
  int64_t rawId = id->get<int64_t>();
  if (rawId < INT32_MIN || rawId > INT32_MAX) return false;
  n = {int(rawId), title->get<std::string>(), body->get<std::string>(), fire->get<std::string>(),
       delay->get<int64_t>()};
  return true;
}

}  // namespace

LocalNotifications::LocalNotifications(std::string filePath, int64_t wallClockBase)
    : _path(std::move(filePath)), _wallClockBase(wallClockBase) {
  Load();
}

std::string LocalNotifications::IsoTime(int64_t unixSeconds) {
  if (unixSeconds < 0 || unixSeconds > kLastSecond) return {};
  std::time_t t = std::time_t(unixSeconds);
  std::tm tm{};
  if (!gmtime_r(&t, &tm)) return {};
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

bool LocalNotifications::Schedule(int id, std::string_view title, std::string_view body,
                                  int64_t delaySeconds, double nowSeconds) {
  std::string fireTime;
  // The bound on nowSeconds keeps the cast to int64_t in range, and capping the delay keeps a huge
  // one from overflowing the sum. With base 1000, now 12.9 and delay 60 the sum is 1000 + 12 + 60
  // = 1072, shown as 1970-01-01T00:17:52Z.
  if (delaySeconds >= 0 && std::isfinite(nowSeconds) && nowSeconds >= 0 && nowSeconds < double(kLastSecond))
    fireTime = IsoTime(_wallClockBase + int64_t(std::floor(nowSeconds)) + std::min(delaySeconds, kLastSecond));
  if (fireTime.empty()) {
    LogWarning("LocalNotifications: notification " + std::to_string(id) + " not scheduled: delay " +
               std::to_string(delaySeconds) + " s at " + std::to_string(nowSeconds) + " s is no time to fire");
    return false;
  }
  // Removing first leaves the new entry as the only one with its id, and moves a rescheduled one
  // to the end.
  std::erase_if(_pending, [id](const PendingNotification& n) { return n.id == id; });
  _pending.push_back({id, std::string(title), std::string(body), fireTime, delaySeconds});
  Save();
  return true;
}

void LocalNotifications::CancelAll() {
  _pending.clear();
  Save();
}

void LocalNotifications::Load() {
  if (_path.empty()) return;
  auto text = ReadFile(_path);
  if (!text) return;
  json doc = ParseOutsideJson(*text);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("notifications") ||
      !doc["notifications"].is_array()) {
    LogWarning("LocalNotifications: " + _path + " is not a notification list; starting with none");
    return;
  }
  // A skipped entry is gone from the file after the next successful Save, which writes only
  // _pending.
  for (const json& entry : doc["notifications"]) {
    PendingNotification n;
    if (FromJson(entry, n)) _pending.push_back(std::move(n));
    else LogWarning("LocalNotifications: skipped an entry of " + _path + ": " + JsonHead(entry));
  }
}

bool LocalNotifications::Save() const {
  if (_path.empty()) return true;
  json list = json::array();
  for (const auto& n : _pending) list.push_back(ToJson(n));
  json doc = {{"notifications", list}};
  // A failure to make the folder is not thrown; the write below decides the result.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ec);
  // Texts come from settings: bad UTF-8 is replaced rather than thrown on.
  return WriteFileAtomic(_path, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

}  // namespace eng

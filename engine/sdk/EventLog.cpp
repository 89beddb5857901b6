/*
 * Keeps reported events in memory and, when a path is set, appends each to a file as one line of
 * JSON. Memory is filled first, so a failed write loses nothing from appended(). Read parses such
 * a file back, skipping lines that do not hold an event.
 */
#include "engine/sdk/EventLog.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {

bool AppendLine(const std::string& path, const std::string& line, std::string* error) {
  std::error_code ec;
  auto folder = std::filesystem::path(path).parent_path();
  // The folder error is ignored here because the append that follows fails and reports its own.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  return AppendToFile(path, line, error);
}

}  // namespace

EventLog::EventLog(std::string path) : _path(std::move(path)) {}

void EventLog::Append(std::string_view service, std::string_view name, const EventParams& params, double t) {
  _appended.push_back({std::string(service), std::string(name), params, t});
  if (_path.empty()) return;
  nlohmann::ordered_json line;
  line["service"] = service;
  line["name"] = name;
  line["params"] = nlohmann::ordered_json::object();
  for (auto& [key, value] : params) line["params"][key] = value;
  line["t"] = std::round(t * 1000) / 1000;  // milliseconds are enough, and read better
  // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
  // throw.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  // The first line of a run starts on a fresh line even after a torn one.
  if (!_checkedEnd) {
    // One check per object is enough, as the lines written here end with a newline.
    _checkedEnd = true;
    if (EndsMidLine(_path)) text = "\n" + text;
  }
  std::string error;
  // The write comes first in the condition, so later events are still tried after a failure and
  // only the error message is limited to one.
  if (!AppendLine(_path, text, &error) &&
      !_warned) {
    _warned = true;
    LogError("EventLog: cannot append to '" + _path + "': " + error + " (events are kept in memory only)");
  }
}

std::vector<EventRecord> EventLog::Read(const std::string& path) {
  std::vector<EventRecord> out;
  auto text = ReadFile(path);
  if (!text) return out;
  std::istringstream lines(*text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (line.empty()) continue;
    auto doc = ParseOutsideJson(line);
    // The object test must come before value(), which throws on other JSON types. A missing key
    // yields null and so fails is_string.
    if (doc.is_discarded() || !doc.is_object() || !doc.value("service", nlohmann::json()).is_string() ||
        !doc.value("name", nlohmann::json()).is_string()) {
      LogWarning("EventLog: line " + std::to_string(number) + " of '" + path + "' is not an event; skipped");
      continue;
    }
    EventRecord r;
    r.service = doc["service"].get<std::string>();
    r.name = doc["name"].get<std::string>();
    // A missing or non-numeric time leaves t at 0 and keeps the record.
    if (doc.contains("t") && doc["t"].is_number()) r.t = doc["t"].get<double>();
    if (doc.contains("params") && doc["params"].is_object())
      for (auto& [key, value] : doc["params"].items())
        r.params[key] = value.is_string() ? value.get<std::string>() : JsonHead(value, 200);
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace eng

// engine/sdk: the analytics and attribution events the game reported, one JSON
// line each in events.jsonl in the data folder:
//   {"service":"firebase","name":"Clear_4_2","params":{},"t":83.25}
// t is virtual seconds since the app started. The file grows across runs; each
// line is written with one append, so a crash can only cut the last line short;
// the next run starts on a fresh line and the reader skips the torn one.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using EventParams = std::map<std::string, std::string>;

struct EventRecord {
  std::string service;
  std::string name;
  EventParams params;  // values that are not texts in the file come back as their JSON
  double t = 0;
};

class EventLog {
 public:
  static constexpr const char* kFileName = "events.jsonl";

  // `path`: the file to append to (its folder is created when missing). An empty
  // path keeps the events in memory only.
  explicit EventLog(std::string path);

  void Append(std::string_view service, std::string_view name, const EventParams& params, double t);
  const std::string& path() const { return _path; }
  // The events appended through this object, in order (also when the file fails).
  const std::vector<EventRecord>& appended() const { return _appended; }

  // Every record in the file; lines that are not records are skipped with a log line.
  static std::vector<EventRecord> Read(const std::string& path);
  std::vector<EventRecord> ReadAll() const { return Read(_path); }

 private:
  std::string _path;
  std::vector<EventRecord> _appended;
  bool _warned = false;
  bool _checkedEnd = false;
};

}  // namespace eng

// engine/platform: local notifications. Pending ones are kept in a JSON file in the
// data folder (written crash-safe on every change, read back at construction), so a
// person can see what would fire and when. Fire times are shown as UTC ISO dates
// from a wall-clock base given at construction; the engine itself counts only in
// engine seconds.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct PendingNotification {
  int id = 0;
  std::string title;
  std::string body;
  std::string fireTime;  // "2025-01-31T09:30:00Z"
  int64_t delaySeconds = 0;
};

class LocalNotifications {
 public:
  // filePath: the file that keeps them ("" keeps them in memory only).
  // wallClockBase: Unix seconds at engine time 0, used only for the shown fire time.
  LocalNotifications(std::string filePath, int64_t wallClockBase);

  // Schedules a notification delaySeconds after nowSeconds (engine time); one with
  // the same id is replaced. False, with a log line, for a negative or impossible time.
  bool Schedule(int id, std::string_view title, std::string_view body, int64_t delaySeconds,
                double nowSeconds);
  void CancelAll();
  // In the order they were scheduled.
  const std::vector<PendingNotification>& Pending() const { return _pending; }
  const std::string& FilePath() const { return _path; }

  // Unix seconds as "YYYY-MM-DDTHH:MM:SSZ"; "" outside years 1970..9999.
  static std::string IsoTime(int64_t unixSeconds);

 private:
  void Load();
  bool Save() const;

  std::string _path;
  int64_t _wallClockBase;
  std::vector<PendingNotification> _pending;
};

}  // namespace eng

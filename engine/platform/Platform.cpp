#include "engine/platform/Platform.h"

#include <ctime>
#include <filesystem>

namespace eng {

namespace {

std::string NotificationsPath(const std::string& dataDir) {
  if (dataDir.empty()) return {};
  return (std::filesystem::path(dataDir) / Platform::kNotificationsFile).string();
}

// The only wall-clock read of the engine: it only dates the notifications shown.
int64_t WallClockNow() { return int64_t(std::time(nullptr)); }

}  // namespace

Platform::Platform(bool headless, const std::string& dataDir, std::optional<int64_t> wallClockBase)
    : _headless(headless),
      _urls(headless),
      _notifications(NotificationsPath(dataDir), wallClockBase ? *wallClockBase : WallClockNow()) {}

}  // namespace eng

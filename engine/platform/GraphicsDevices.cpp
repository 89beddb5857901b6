/*
 * Looks on Linux, Android aside, for the device files that graphics drivers create, and answers
 * true on other systems without looking.
 */
#include "engine/platform/GraphicsDevices.h"

#include <filesystem>
#include <system_error>

namespace eng {

bool MayHaveGraphicsDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
  namespace fs = std::filesystem;
  // With an error code, a missing /dev/dri gives an empty loop, not an exception.
  std::error_code ec;
  if (fs::exists("/dev/nvidiactl", ec)) return true;
  for (const auto& entry : fs::directory_iterator("/dev/dri", ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace eng

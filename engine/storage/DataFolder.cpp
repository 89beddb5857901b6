#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::string EnvOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string HomeFolder() {
  std::string home = EnvOrEmpty("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

bool MakeFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    LogError("DataFolder: cannot create '" + folder.string() + "': " + ec.message());
    return false;
  }
  if (!std::filesystem::is_directory(folder, ec)) {
    LogError("DataFolder: '" + folder.string() + "' exists but is not a folder");
    return false;
  }
  return true;
}

}  // namespace

DataFolder::DataFolder(std::string_view build, std::string_view overrideDir)
    : _root(Resolve(build, overrideDir)) {}

std::string DataFolder::Resolve(std::string_view build, std::string_view overrideDir) {
  if (!overrideDir.empty()) return std::string(overrideDir);
  std::string buildName(build);
  if (!IsSafeName(buildName) || buildName.find('/') != std::string::npos) {
    LogWarning("DataFolder: build name '" + buildName + "' is not a plain name; using 'default'");
    buildName = "default";
  }
  // XDG says a relative XDG_DATA_HOME is to be ignored.
  std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/jikenbo/" + buildName;
  std::string home = HomeFolder();
  if (home.empty()) {
    LogWarning("DataFolder: neither XDG_DATA_HOME nor HOME is set; using ./jikenbo-data");
    return "jikenbo-data/" + buildName;
  }
  return home + "/.local/share/jikenbo/" + buildName;
}

bool DataFolder::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find("..") != std::string_view::npos) return false;
  if (name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  return true;
}

bool DataFolder::Ensure() {
  if (_ensured) return true;
  _ensured = MakeFolders(_root);
  return _ensured;
}

std::string DataFolder::Path(std::string_view name) {
  if (!IsSafeName(name)) {
    LogError("DataFolder: refused the name '" + std::string(name) +
             "' (names must be relative, without '..' or backslashes)");
    return {};
  }
  if (!Ensure()) return {};
  std::filesystem::path full = std::filesystem::path(_root) / std::string(name);
  if (name.find('/') != std::string_view::npos && !MakeFolders(full.parent_path())) return {};
  return full.string();
}

}  // namespace eng

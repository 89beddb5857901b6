/*
 * Picks the data folder when constructed and creates it only when Ensure or Path first needs it.
 * Path is the way to a file: it checks the name, ensures the root, then makes the subfolders the
 * name asks for, and an empty result means failure.
 */
#include "engine/storage/DataFolder.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"

namespace eng {
namespace {

bool MakeFolders(const std::filesystem::path& folder) {
  // An existing folder is no error here, so the error code decides and not the return value.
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
  // The override is used as it stands, without the build name added.
  if (!overrideDir.empty()) return std::string(overrideDir);
  std::string buildName(build);
  // IsSafeName allows slashes for subfolders, but a build must be a single level: "dev/a" becomes
  // "default".
  if (!IsSafeName(buildName) || buildName.find('/') != std::string::npos) {
    LogWarning("DataFolder: build name '" + buildName + "' is not a plain name; using 'default'");
    buildName = "default";
  }
  std::string base = UserDataFolder("jikenbo");
  if (base.empty()) {
    LogWarning("DataFolder: the system names no data folder (neither XDG_DATA_HOME nor HOME is set); using ./jikenbo-data");
    return "jikenbo-data/" + buildName;
  }
  return base + "/" + buildName;
}

bool DataFolder::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  // Refuses two dots anywhere, so "a..b" is turned down as well as "../a".
  if (name.find("..") != std::string_view::npos) return false;
  if (name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  return true;
}

bool DataFolder::Ensure() {
  // Only success is remembered; after a failure the next call tries again.
  if (_ensured) return true;
  _ensured = MakeFolders(_root);
  // Nothing has written here yet in this run: any temp file is a killed write's.
  if (_ensured) RemoveStaleTempFiles(_root);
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
  // For "saves/slot.json" this makes the folder "saves" below the root; a plain name needs only
  // the root.
  if (name.find('/') != std::string_view::npos && !MakeFolders(full.parent_path())) return {};
  return full.string();
}

}  // namespace eng

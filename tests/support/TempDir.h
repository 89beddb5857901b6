// Fresh folders under the system temp folder for the tests.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// A new empty folder <temp>/<prefix>XXXXXX that nothing else uses; the caller
// removes it. Empty when the temp folder cannot be written.
inline std::string FreshTempFolder(const std::string& prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const char* made = mkdtemp(name.data());
  return made ? made : "";
}

// A fresh temp folder, removed with everything in it when the object goes.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& prefix = "jikenbo-test-") : path(FreshTempFolder(prefix)) {}
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

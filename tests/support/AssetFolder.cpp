/*
 * Fills a folder with symlinks to the entries of JIKENBO_ASSETS, and reads, edits and writes JSON
 * documents. The links lead to the shipped files themselves, so a file a test changes must be left
 * out of the linking and written as its own copy. The two tree functions search depth first and
 * stop at the first match.
 */
#include "tests/support/AssetFolder.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

nlohmann::json ReadJsonFile(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

void WriteJsonFile(const fs::path& path, const nlohmann::json& doc) { std::ofstream(path) << doc.dump(1); }

void LinkShippedAssets(const fs::path& dir, std::initializer_list<std::string> except) {
  for (const auto& entry : fs::directory_iterator(JIKENBO_ASSETS)) {
    std::string name = entry.path().filename().string();
    if (std::find(except.begin(), except.end(), name) == except.end())
      fs::create_directory_symlink(entry.path(), dir / name);
  }
}

void LinkShippedSettings(const fs::path& dir, const std::string& except) {
  // `settings` must be a real folder here, so LinkShippedAssets has to leave it out. Through a
  // link, the new names would collide with the shipped files and create_symlink would throw.
  fs::create_directories(dir / "settings");
  for (const auto& entry : fs::directory_iterator(fs::path(JIKENBO_ASSETS) / "settings"))
    if (entry.path().filename() != except) fs::create_symlink(entry.path(), dir / "settings" / entry.path().filename());
}

bool ReplaceInclude(nlohmann::json& node, const std::string& include, const nlohmann::json& replacement) {
  if (node.is_object()) {
    if (node.contains("include") && node["include"] == include) {
      // The whole object goes, with any keys it had beside `include`.
      node = replacement;
      return true;
    }
    for (auto& [key, value] : node.items())
      if (ReplaceInclude(value, include, replacement)) return true;
  } else if (node.is_array()) {
    for (auto& value : node)
      if (ReplaceInclude(value, include, replacement)) return true;
  }
  return false;
}

// The pointer leads into the caller's tree, so an edit through it changes the document.
nlohmann::json* FindNamed(nlohmann::json& node, const std::string& name) {
  if (node.is_object()) {
    if (node.value("name", "") == name) return &node;
    for (auto& [key, value] : node.items())
      if (nlohmann::json* found = FindNamed(value, name)) return found;
  } else if (node.is_array()) {
    for (auto& value : node)
      if (nlohmann::json* found = FindNamed(value, name)) return found;
  }
  return nullptr;
}

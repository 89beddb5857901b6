// A fresh temp folder removed with everything in it, and a log line collector.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "jikenbo-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable copy that ends in a zero byte.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    path = mkdtemp(name.data());
  }
  ~TempDir() {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

struct LogCapture {
  std::vector<std::string> lines;
  int id;
  // The listener holds `this`, so the object must stay at its address until the destructor removes
  // it; `lines` is declared first and exists before a line can arrive.
  LogCapture() : id(eng::AddLogListener([this](eng::LogLevel, std::string_view l) { lines.emplace_back(l); })) {}
  ~LogCapture() { eng::RemoveLogListener(id); }
  int Count(std::string_view part) const {
    int n = 0;
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  bool Has(std::string_view part) const { return Count(part) > 0; }
};

// Collects the log lines written while it lives.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

struct LogCapture {
  std::vector<std::string> lines;
  int id;

  // A quiet capture also keeps the lines off the console until it goes.
  explicit LogCapture(bool quiet = false)
      : id(eng::AddLogListener([this](eng::LogLevel, std::string_view l) { lines.emplace_back(l); })), _quiet(quiet) {
    if (_quiet) eng::SetLogQuiet(true);
  }
  ~LogCapture() {
    eng::RemoveLogListener(id);
    if (_quiet) eng::SetLogQuiet(false);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // How many lines contain `part`.
  int Count(std::string_view part) const {
    int n = 0;
    for (auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  bool Has(std::string_view part) const { return Count(part) > 0; }
  // Every line, each ended by a newline (for a failure message).
  std::string All() const {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
  }

 private:
  bool _quiet;
};

struct QuietLogCapture : LogCapture {
  QuietLogCapture() : LogCapture(true) {}
};

// Fixture files and captured log lines for the content tests.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(JIKENBO_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct CapturedLog {
  std::vector<std::string> lines;
  int id;
  CapturedLog() : id(eng::AddLogListener([this](eng::LogLevel, std::string_view l) { lines.emplace_back(l); })) {
    eng::SetLogQuiet(true);
  }
  ~CapturedLog() {
    eng::RemoveLogListener(id);
    eng::SetLogQuiet(false);
  }
  bool Has(std::string_view part) const { return Count(part) > 0; }
  int Count(std::string_view part) const {
    int n = 0;
    for (auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::string All() const {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
  }
};

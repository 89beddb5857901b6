// Whole files as text, and the fixture files under tests/fixtures.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

// The whole file, or "" when it cannot be read.
inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A file under tests/fixtures, by its path there ("core/three_cases.json").
inline std::string ReadFixture(const std::string& name) { return ReadText(std::string(JIKENBO_FIXTURES) + "/" + name); }

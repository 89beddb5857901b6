// What the fuzz targets share: a quiet log, a folder of their own, and a check
// that stops the run (libFuzzer keeps the input) when a property does not hold.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

// The input as text, once the log is quiet.
inline std::string_view Text(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    eng::SetLogQuiet(true);
    return true;
  }();
  (void)quiet;
  return {reinterpret_cast<const char*>(data), size};
}

// A fresh folder for this process, removed at its end: in memory when the system
// has /dev/shm, where the fsyncs of every write cost nothing.
inline const std::filesystem::path& Folder() {
  static std::filesystem::path folder = [] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                              : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "jikenbo-fuzz-XXXXXX").string();
    std::filesystem::path made = mkdtemp(tmpl.data()) ? tmpl : std::string();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return made;
  }();
  return folder;
}

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "property broken at %s:%d: %s\n", file, line, what);
  std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond) \
  do {                   \
    if (!(cond)) fuzz::Fail(#cond, __FILE__, __LINE__); \
  } while (0)

/*
 * Sends each line to stderr, an optional file and the registered listeners, all kept in one state
 * behind a mutex. LogAt applies the level and quiet filters to the console alone. The setters lock
 * the same mutex.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace eng {
namespace {
struct LogState {
  std::mutex mutex;
  std::map<int, LogListener> listeners;
  int nextId = 1;
  std::ofstream file;
  LogLevel consoleLevel = LogLevel::Warning;
  bool quiet = false;
};
LogState& State() {
  // Built at the first call, so code logging during static initialisation finds it ready.
  static LogState s;
  return s;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}
}  // namespace

void LogAt(LogLevel level, std::string_view line) {
  auto& s = State();
  std::map<int, LogListener> listeners;
  {
    std::lock_guard lock(s.mutex);
    bool shown = level >= s.consoleLevel && !(s.quiet && level == LogLevel::Debug);
    // The precision bounds the read, since a string_view need not end in a null.
    if (shown)
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    if (s.file.is_open()) {
      s.file << Prefix(level) << line << '\n';
      s.file.flush();
    }
    // Copied under the lock and called after it is released, so a listener may itself log or
    // remove listeners without deadlocking. One removed meanwhile by another thread can still get
    // this line.
    listeners = s.listeners;
  }
  for (auto& [id, l] : listeners) l(level, line);
}

void Log(std::string_view line) { LogAt(LogLevel::Debug, line); }
void LogWarning(std::string_view line) { LogAt(LogLevel::Warning, line); }
void LogError(std::string_view line) { LogAt(LogLevel::Error, line); }

int AddLogListener(LogListener listener) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners[id] = std::move(listener);
  return id;
}

void RemoveLogListener(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

bool SetLogFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Opening a stream that is already open would fail, so the old file closes first.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

void SetConsoleLevel(LogLevel level) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleLevel = level;
}

LogLevel ConsoleLevel() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.consoleLevel;
}

void SetLogQuiet(bool quiet) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.quiet = quiet;
}

std::string MaskedSecret(std::string_view secret) {
  constexpr size_t kShown = 4;
  // Up to eight characters, showing four would reveal half or more.
  if (secret.size() <= 2 * kShown) return std::string(secret.size(), '*');
  return "****" + std::string(secret.substr(secret.size() - kShown));
}

}  // namespace eng

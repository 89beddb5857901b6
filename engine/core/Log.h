// engine/core: the log. Three levels: debug (the game's running commentary),
// warning and error. The console (stderr) shows warnings and errors unless told
// to show debug lines too; the --log file and the listeners always get every
// line, so scripts can wait for "until log TEXT" whatever the console shows.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Warning, Error };

void Log(std::string_view line);         // a debug line
void LogWarning(std::string_view line);
void LogError(std::string_view line);
void LogAt(LogLevel level, std::string_view line);

using LogListener = std::function<void(LogLevel, std::string_view)>;
// Returns an id for RemoveLogListener.
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);
// Also write every line to this file (empty closes it). False when it cannot be opened.
bool SetLogFile(const std::string& path);
// The least level the console shows: Warning unless set (Debug shows everything).
void SetConsoleLevel(LogLevel level);
LogLevel ConsoleLevel();
// Quiet: the console drops debug lines whatever its level (a test capturing the
// log keeps them off the console while it lives).
void SetLogQuiet(bool quiet);

// A key or token as a log line may show it: its last four characters after "****",
// enough to tell two keys apart without handing either out. Short ones are all stars.
std::string MaskedSecret(std::string_view secret);

}  // namespace eng

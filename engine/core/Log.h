// engine/core: the debug log. Every line goes to stderr (and the --log file);
// listeners see each line too, so scripts can wait for "until log TEXT".
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

void Log(std::string_view line);         // the game's plain debug line
void LogWarning(std::string_view line);
void LogError(std::string_view line);
void LogAt(LogLevel level, std::string_view line);

using LogListener = std::function<void(LogLevel, std::string_view)>;
// Returns an id for RemoveLogListener.
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);
// Also write every line to this file (empty closes it). False when it cannot be opened.
bool SetLogFile(const std::string& path);
// Quiet: stderr gets warnings and errors only (listeners and the file still get all).
void SetLogQuiet(bool quiet);

// A key or token as a log line may show it: its last four characters after "****",
// enough to tell two keys apart without handing either out. Short ones are all stars.
std::string MaskedSecret(std::string_view secret);

}  // namespace eng

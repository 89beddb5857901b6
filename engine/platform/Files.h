// engine/platform: the file calls of the engine: whole-file reads, crash-safe whole-file
// writes and line appends. Everything else that keeps files goes through these.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Writes text to a temp file beside path, fsyncs it, renames it over path and fsyncs
// the folder, so after a crash the file holds either the old or the new text, never a
// mix. On failure the old file is left as it was, the temp file is removed and a log
// line names the step and the reason. A new file gets mode 0644; a replaced file
// keeps its mode.
bool WriteFileAtomic(const std::string& path, std::string_view text);

// The whole file (or its first `maxBytes`), or nullopt when it cannot be read (a
// missing file quietly, any other failure with a log line).
std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes = std::string::npos);

// Appends text to the file (created with mode 0644 when missing) in one write. False
// with *error set to the reason when it cannot.
bool AppendToFile(const std::string& path, std::string_view text, std::string* error);

// Removes the temp files WriteFileAtomic leaves when the program is killed mid-write
// ("<name>.tmp.XXXXXX") in folder and its subfolders; returns how many went. Call it
// before anything writes there (the files of a write under way would go too).
int RemoveStaleTempFiles(const std::string& folder);

// Whether the file's last byte is not a line end (a crash cut its last line short);
// false for a missing or empty file.
bool EndsMidLine(const std::string& path);

}  // namespace eng

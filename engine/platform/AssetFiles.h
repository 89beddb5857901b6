// engine/platform: the packaged files (scenes, pictures, sounds, settings) are read
// through SDL_RWops, so they can come from a folder, a package's share folder, an app
// bundle or a web page's preloaded data alike. Paths are the files' full paths below
// the assets folder the program was given.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace eng {

// The whole file; nullopt when it cannot be opened or read (the caller says what was
// missing: a missing asset is a content fault of its own kind everywhere).
std::optional<std::string> ReadAssetFile(const std::string& path);
// At most `bytes` from the start of the file (a picture's header); nullopt as above.
std::optional<std::string> ReadAssetFilePrefix(const std::string& path, size_t bytes);
// Whether the file can be opened for reading.
bool AssetFileExists(const std::string& path);

}  // namespace eng

/*
 * Reads packaged files through SDL in chunks of up to 64 KiB, whole or up to a byte limit, and
 * tests whether one opens.
 */
#include "engine/platform/AssetFiles.h"

#include <SDL.h>

#include <algorithm>

namespace eng {
namespace {

std::optional<std::string> ReadUpTo(const std::string& path, size_t limit) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string text;
  char buffer[64 * 1024];
  while (text.size() < limit) {
    // Asking for no more than what is left keeps the limit exact: for 100000 bytes, first 65536,
    // then 34464.
    size_t got = SDL_RWread(file, buffer, 1, std::min(sizeof buffer, limit - text.size()));
    if (got == 0) break;  // the end, or a file that cannot be read further
    text.append(buffer, got);
  }
  SDL_RWclose(file);
  return text;
}

}  // namespace

std::optional<std::string> ReadAssetFile(const std::string& path) { return ReadUpTo(path, size_t(-1)); }

std::optional<std::string> ReadAssetFilePrefix(const std::string& path, size_t bytes) {
  return ReadUpTo(path, bytes);
}

bool AssetFileExists(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return false;
  SDL_RWclose(file);
  return true;
}

}  // namespace eng

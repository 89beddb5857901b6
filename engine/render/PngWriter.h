// engine/render: writes screenshots as PNG with a fast deflate level. Screens are
// mostly flat colour, so a low level ("Up" filtered rows) is nearly as small as
// the default one at a fraction of the time. Nothing here knows the game.
#pragma once
#include <cstdint>
#include <string>

namespace eng {

// `pixels`: `height` rows of `width` RGBA bytes, `pitch` bytes apart. An alpha that
// is 255 everywhere is left out of the file (RGB); the decoded pixels are the same.
// `level`: zlib's 1 (fastest) .. 9. False (and a log line) when it cannot be written.
bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height, int pitch, int level = 2);

}  // namespace eng

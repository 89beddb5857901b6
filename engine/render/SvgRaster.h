// engine/render: SVG text to pixels.
#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace eng {

// The picture at the largest uniform scale that fits `w` x `h`, drawn from the
// top-left corner, as an RGBA32 surface with straight alpha (nullptr with SDL's
// error set when the text is no SVG). A large raster is made in up to `strips`
// vertical strips at once, the calling thread drawing the first: every strip
// walks the picture's outlines over all its rows and fills only its own columns,
// so the pixels are those of the raster made in one go.
SDL_Surface* RasteriseSvg(std::string_view svg, int w, int h, int strips = 1);

// The picture's own size in pixels (its width and height, or its view box).
std::optional<Vec2> ParsedSvgSize(std::string_view svg);

}  // namespace eng

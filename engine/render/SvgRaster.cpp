/*
 * Turns SVG text into pixels, or only into the picture's size. Both entry points parse the text
 * afresh and free the parsed image on return, so nothing is kept between calls. While rasterising,
 * the threads share that image read-only and write separate columns of one surface.
 */
#include "engine/render/SvgRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Static linkage keeps the parser's functions inside this translation unit, so another linked copy
// cannot clash with them.
#define NSVG_EXPORT static
#define NANOSVG_IMPLEMENTATION
#include "nanosvg/nanosvg.h"
#define NANOSVGRAST_IMPLEMENTATION
#include "nanosvg/nanosvgrast.h"

namespace eng {
namespace {

constexpr long long kStripFromPixels = 512LL * 512;  // smaller rasters cost less than a thread
constexpr int kNarrowestStrip = 128;

struct ImageDeleter {
  void operator()(NSVGimage* image) const { nsvgDelete(image); }
};
using ParsedSvg = std::unique_ptr<NSVGimage, ImageDeleter>;

// The parser writes into its text: it gets a copy. Units and DPI as SDL_image reads them.
ParsedSvg Parse(std::string_view svg) {
  std::string text(svg);
  ParsedSvg image(nsvgParse(text.data(), "px", 96.0f));
  // The size check also protects the divisions by width and height in RasteriseSvg.
  if (!image || image->width <= 0 || image->height <= 0) {
    SDL_SetError("not an SVG picture with a size");
    return nullptr;
  }
  return image;
}

// Columns [x0, x1) of the raster, the picture moved left by x0.
void RasteriseColumns(const NSVGimage& image, float scale, SDL_Surface* surface, int x0, int x1) {
  // A rasterizer holds working buffers, so each strip needs its own.
  NSVGrasterizer* rasterizer = nsvgCreateRasterizer();
  if (!rasterizer) return;  // the strip stays clear
  auto* first = static_cast<unsigned char*>(surface->pixels) + size_t(x0) * 4;
  // The stride stays the whole surface's pitch, so each row of the strip lands in its place.
  nsvgRasterize(rasterizer, const_cast<NSVGimage*>(&image), float(-x0), 0.0f, scale, first, x1 - x0, surface->h,
                surface->pitch);
  nsvgDeleteRasterizer(rasterizer);
}

}  // namespace

SDL_Surface* RasteriseSvg(std::string_view svg, int w, int h, int strips) {
  ParsedSvg image = Parse(svg);
  if (!image || w <= 0 || h <= 0) return nullptr;
  // A 100x50 picture asked for at 200x200 gets scale min(2, 4) = 2 and a 200x100 surface, not a
  // padded square.
  float scale = std::min(float(w) / image->width, float(h) / image->height);
  int rw = int(std::ceil(image->width * scale)), rh = int(std::ceil(image->height * scale));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, rw, rh, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  if ((long long)(rw)*rh < kStripFromPixels) strips = 1;
  // A width of 600 allows at most 600 / 128 = 4 strips; below 128 the quotient is 0 and the outer
  // max restores 1.
  strips = std::max(1, std::min(strips, rw / kNarrowestStrip));
  std::vector<std::thread> others;
  for (int i = 1; i < strips; ++i)
    others.emplace_back(RasteriseColumns, std::cref(*image), scale, surface, rw * i / strips, rw * (i + 1) / strips);
  RasteriseColumns(*image, scale, surface, 0, rw / strips);
  // The threads use `image` and `surface`, so they must end before `image` is freed on return.
  for (std::thread& t : others) t.join();
  return surface;
}

std::optional<Vec2> ParsedSvgSize(std::string_view svg) {
  ParsedSvg image = Parse(svg);
  if (!image) return std::nullopt;
  return Vec2(std::ceil(image->width), std::ceil(image->height));
}

}  // namespace eng

/*
 * Turns screenshots into grey pixels and measures how far they are from a reference, block by
 * block. Loading weighs colour and alpha into one brightness byte per pixel. CompareScreens
 * resizes the shot only when its size differs, through two one-axis passes, then averages signed
 * differences in each block. It reports numbers and leaves the verdict to the caller.
 */
#include "engine/testing/ScreenCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

// One pass of an area-average resize along one axis: `count` lines of `from`
// samples each become lines of `to` samples; `stride` steps along the line.
std::vector<float> ResizeAxis(const std::vector<float>& in, int from, int to, int count, bool alongRows) {
  std::vector<float> out(size_t(to) * size_t(count), 0.0f);
  // Source samples per target sample. From 5 to 2 it is 2.5: target 0 covers 0 to 2.5, so samples
  // 0 and 1 weigh 0.4 each and sample 2, half covered, weighs 0.2. The weights add up to 1, which
  // keeps the brightness.
  const double scale = double(from) / double(to);
  for (int t = 0; t < to; ++t) {
    const double start = t * scale, end = (t + 1) * scale;
    for (int s = int(start); s < std::min(from, int(std::ceil(end))); ++s) {
      const float weight = float((std::min(end, s + 1.0) - std::max(start, double(s))) / scale);
      for (int line = 0; line < count; ++line) {
        // Along rows a line is one row of `from` samples; otherwise a line is a column and `count`
        // is the row width.
        size_t src = alongRows ? size_t(line) * size_t(from) + size_t(s) : size_t(s) * size_t(count) + size_t(line);
        size_t dst = alongRows ? size_t(line) * size_t(to) + size_t(t) : size_t(t) * size_t(count) + size_t(line);
        out[dst] += in[src] * weight;
      }
    }
  }
  return out;
}

}  // namespace

std::optional<GreyImage> LoadGreyPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    LogError("screens: cannot read " + path + ": " + IMG_GetError());
    return std::nullopt;
  }
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the p[0] to p[3]
  // reads below rely on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    LogError("screens: cannot convert " + path + ": " + SDL_GetError());
    return std::nullopt;
  }
  GreyImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(size_t(rgba->w) * size_t(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are found by pitch, since SDL may pad them beyond width * 4 bytes.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* p = row + size_t(x) * 4;
      // Alpha darkens the pixel as if it lay on black: white at alpha 128 gives 128.
      float luma = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) * (p[3] / 255.0f);
      image.pixels[size_t(y) * size_t(rgba->w) + size_t(x)] = uint8_t(std::lround(luma));
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

bool SaveGreyPng(const GreyImage& image, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 8, SDL_PIXELFORMAT_INDEX8);
  if (!s) return false;
  SDL_Color grey[256];
  // Entry i is grey i, so the pixel bytes can be copied in as palette indices unchanged.
  for (int i = 0; i < 256; ++i) grey[i] = SDL_Color{Uint8(i), Uint8(i), Uint8(i), 255};
  SDL_SetPaletteColors(s->format->palette, grey, 0, 256);
  for (int y = 0; y < image.height; ++y)
    std::copy_n(image.pixels.begin() + ptrdiff_t(y) * image.width, image.width,
                static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) LogError("screens: cannot write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

GreyImage Downscale(const GreyImage& image, int width, int height) {
  std::vector<float> in(image.pixels.begin(), image.pixels.end());
  std::vector<float> rows = ResizeAxis(in, image.width, width, image.height, true);
  // The rows are already `width` wide here, so that is the line count. Values stay floats between
  // the passes and are rounded once, at the end.
  std::vector<float> both = ResizeAxis(rows, image.height, height, width, false);
  GreyImage out{width, height, std::vector<uint8_t>(both.size())};
  for (size_t i = 0; i < both.size(); ++i) out.pixels[i] = uint8_t(std::clamp(std::lround(both[i]), 0L, 255L));
  return out;
}

ScreenDifference CompareScreens(const GreyImage& shot, const GreyImage& reference, const ScreenCompareSettings& settings) {
  const GreyImage scaled = shot.width == reference.width && shot.height == reference.height
                               ? shot
                               : Downscale(shot, reference.width, reference.height);
  ScreenDifference result;
  // A block size of 0 or less would keep the loops from advancing.
  const int b = std::max(1, settings.block);
  for (int by = 0; by < reference.height; by += b) {
    for (int bx = 0; bx < reference.width; bx += b) {
      long sum = 0;
      int n = 0;
      // Blocks at the right and bottom edges are cut short, and n counts the pixels really there:
      // a width of 188 with blocks of 8 ends in one 4 pixels wide.
      for (int y = by; y < std::min(by + b, reference.height); ++y)
        for (int x = bx; x < std::min(bx + b, reference.width); ++x, ++n) sum += int(scaled.at(x, y)) - int(reference.at(x, y));
      // Lighter and darker pixels cancel out before fabs, so only the mean counts. At a tolerance
      // of 0.09 a mean of 22 grey levels (0.086) passes and 23 (0.0902) is over.
      const float difference = std::fabs(float(sum) / float(n)) / 255.0f;
      if (difference > settings.tolerance) ++result.blocksOver;
      // The whole result is replaced, so the count, already raised for this block, is carried
      // along.
      if (difference > result.worst) result = {difference, bx, by, result.blocksOver};
    }
  }
  return result;
}

}  // namespace eng

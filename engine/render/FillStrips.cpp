/*
 * Paints large translucent rectangles as copies of a solid-colour strip under an alpha mod. For
 * checks the target's pixel layout before an object exists; Fill then cuts the rectangle to the
 * clip itself, gets a texture from StripFor and tiles it downwards. A false from Fill means
 * nothing was drawn, so the op still has to be made another way.
 */
#include "engine/render/FillStrips.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/DrawContext.h"

namespace eng {

std::unique_ptr<FillStrips> FillStrips::For(SDL_Renderer* renderer, uint32_t targetFormat) {
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (!renderer || !SDL_PixelFormatEnumToMasks(targetFormat, &bpp, &r, &g, &b, &a)) return nullptr;
  // SDL's quick blend of a surface under an alpha mod takes 8-bit channels in 32-bit pixels.
  if (bpp != 32 || (r | g | b) != 0xffffff) return nullptr;
  // With a zero alpha mask the strip itself is opaque, so its translucency comes from the alpha
  // mod alone.
  Uint32 strip = SDL_MasksToPixelFormatEnum(32, r, g, b, 0);
  if (strip == SDL_PIXELFORMAT_UNKNOWN) return nullptr;
  return std::unique_ptr<FillStrips>(new FillStrips(renderer, strip));
}

FillStrips::~FillStrips() {
  for (Strip& s : _strips) SDL_DestroyTexture(s.texture);
}

SDL_Texture* FillStrips::StripFor(uint32_t rgb, int width) {
  ++_uses;
  auto found = std::find_if(_strips.begin(), _strips.end(), [&](const Strip& s) { return s.rgb == rgb; });
  // A wider strip serves narrower fills: one made 750 wide also covers 300, while one of 300 is
  // replaced when 750 is asked for.
  if (found != _strips.end() && found->width >= width) {
    found->lastUse = _uses;
    return found->texture;
  }
  if (found == _strips.end() && _strips.size() >= kMostColours)
    found = std::min_element(_strips.begin(), _strips.end(),
                             [](const Strip& x, const Strip& y) { return x.lastUse < y.lastUse; });
  if (found != _strips.end()) {
    SDL_DestroyTexture(found->texture);
    _strips.erase(found);
  }
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, kStripRows, 32, _format);
  if (!pixels) return nullptr;
  SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb)));
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_sdl, pixels);
  SDL_FreeSurface(pixels);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  _strips.push_back({rgb, width, texture, _uses});
  return texture;
}

bool FillStrips::Fill(const DrawOp& op, const int clip[4]) {
  int x0 = std::max(int(op.dst[0]), clip[0]), y0 = std::max(int(op.dst[1]), clip[1]);
  int x1 = std::min(int(op.dst[0] + op.dst[2]), clip[0] + clip[2]);
  int y1 = std::min(int(op.dst[1] + op.dst[3]), clip[1] + clip[3]);
  if (x1 <= x0 || y1 <= y0) return true;
  // For example 750x20 is 15000 pixels, under the limit of 16384, and is refused.
  if ((long long)(x1 - x0) * (y1 - y0) < kSmallestArea) return false;
  uint32_t rgb = uint32_t(op.rgba[0]) << 16 | uint32_t(op.rgba[1]) << 8 | op.rgba[2];
  SDL_Texture* strip = StripFor(rgb, x1 - x0);
  if (!strip) return false;
  SDL_SetTextureAlphaMod(strip, op.rgba[3]);
  // The rectangle is already cut to `clip`, and a clip left by an earlier op could cut the copies
  // again.
  SDL_RenderSetClipRect(_sdl, nullptr);
  // A height of 150 is laid down as 64, 64 and 22 rows.
  for (int y = y0; y < y1; y += kStripRows) {
    int rows = std::min(kStripRows, y1 - y);
    SDL_Rect src{0, 0, x1 - x0, rows}, dst{x0, y, x1 - x0, rows};
    SDL_RenderCopy(_sdl, strip, &src, &dst);
  }
  return true;
}

}  // namespace eng

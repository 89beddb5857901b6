// engine/render: translucent fills on SDL's software renderer. SDL blends a filled
// rectangle pixel by pixel with a division per channel (a 750x1334 dimmer: 2.2 ms on
// an XRGB window surface, 6.3 ms on an RGBA one), but blends an opaque surface of the
// target's own channel layout, copied 1:1 under an alpha mod, two channels at a time
// (0.9 ms). So a large translucent fill is drawn as 1:1 copies of a strip of its
// colour. The two ways round a channel at most a level apart.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

struct DrawOp;

class FillStrips {
 public:
  // Null when a target of `targetFormat` (an SDL_PixelFormatEnum) has no such blend.
  static std::unique_ptr<FillStrips> For(SDL_Renderer* renderer, uint32_t targetFormat);
  ~FillStrips();
  FillStrips(const FillStrips&) = delete;
  FillStrips& operator=(const FillStrips&) = delete;

  // Draws the blended Fill `op` within `clip` (target pixels: x, y, w, h); false
  // when it is better filled as it is (small) or no strip could be made.
  bool Fill(const DrawOp& op, const int clip[4]);

  static constexpr int kStripRows = 64;
  static constexpr long long kSmallestArea = 128 * 128;  // below this SDL's own fill is as quick
  static constexpr size_t kMostColours = 4;

 private:
  FillStrips(SDL_Renderer* renderer, uint32_t stripFormat) : _sdl(renderer), _format(stripFormat) {}
  struct Strip {
    uint32_t rgb = 0;
    int width = 0;
    SDL_Texture* texture = nullptr;
    uint64_t lastUse = 0;
  };
  SDL_Texture* StripFor(uint32_t rgb, int width);

  SDL_Renderer* _sdl;
  uint32_t _format;  // the target's layout with no alpha channel
  std::vector<Strip> _strips;
  uint64_t _uses = 0;
};

}  // namespace eng

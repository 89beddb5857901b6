// SVG text to pixels: a large raster made in strips on several threads is the
// raster made in one go, and text that is no picture gives nothing, with a reason.
#include "engine/render/SvgRaster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace eng;

namespace {

// Long diagonal strokes, a radial gradient and circles, all crossing the strip
// borders: an edge walked or filled differently in a strip shows there.
const char* kBusy = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600" viewBox="0 0 400 300">
  <defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="200" cy="170" r="260">
    <stop offset="0" stop-color="#F4DC9C" stop-opacity="0.9"/><stop offset="1" stop-color="#15263F"/></radialGradient></defs>
  <rect width="400" height="300" fill="url(#g)"/>
  <path d="M-300 0L100 300M-200 0L200 300M-100 0L300 300M0 0L400 300M100 0L500 300M400 0L0 300M500 0L100 300"
        stroke="#5577A8" stroke-opacity="0.5" stroke-width="1.5"/>
  <circle cx="130" cy="150" r="70" fill="#9E3A2C" fill-opacity="0.6" stroke="#000" stroke-width="3"/>
  <circle cx="300" cy="90" r="40" fill="none" stroke="#FFF" stroke-width="8"/>
</svg>)svg";

struct Pixels {
  SDL_Surface* s;
  explicit Pixels(SDL_Surface* surface) : s(surface) {}
  ~Pixels() { SDL_FreeSurface(s); }
  uint32_t At(int x, int y) const {
    uint32_t p;
    std::memcpy(&p, static_cast<const char*>(s->pixels) + y * s->pitch + x * 4, 4);
    return p;
  }
  int Alpha(int x, int y) const { return int(At(x, y) >> 24); }  // RGBA32 on a little-endian machine
};

int ChannelDifference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8) most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
  return most;
}

}  // namespace

TEST(SvgRaster, AStripedRasterIsTheRasterMadeInOneGo) {
  Pixels whole(RasteriseSvg(kBusy, 800, 600, 1));
  ASSERT_TRUE(whole.s);
  for (int strips : {2, 3, 7}) {
    Pixels striped(RasteriseSvg(kBusy, 800, 600, strips));
    ASSERT_TRUE(striped.s);
    ASSERT_EQ(striped.s->w, 800);
    ASSERT_EQ(striped.s->h, 600);
    // A pixel nothing covers takes its colour from its neighbours, which a strip's
    // edge does not see: only covered pixels count. An edge moved by a strip's
    // offset may round a channel the other way.
    int most = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (whole.Alpha(x, y) != 0 || striped.Alpha(x, y) != 0) most = std::max(most, ChannelDifference(whole.At(x, y), striped.At(x, y)));
    EXPECT_LE(most, 1) << strips << " strips";
  }
}

TEST(SvgRaster, KeepsThePicturesAspectFromTheTopLeftAndRefusesWhatIsNoPicture) {
  Pixels wide(RasteriseSvg(kBusy, 1000, 600, 4));  // 800x600 fits: 800 wide
  ASSERT_TRUE(wide.s);
  EXPECT_EQ(wide.s->w, 800);
  EXPECT_EQ(wide.s->h, 600);
  EXPECT_EQ(ParsedSvgSize(kBusy), Vec2(800, 600));
  EXPECT_EQ(ParsedSvgSize(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120.5 40"/>)"), Vec2(121, 40));

  for (const char* bad : {"", "not a picture", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"/>"}) {
    SDL_ClearError();
    EXPECT_EQ(RasteriseSvg(bad, 100, 100, 2), nullptr) << bad;
    EXPECT_STRNE(SDL_GetError(), "") << bad;
    EXPECT_FALSE(ParsedSvgSize(bad)) << bad;
  }
}

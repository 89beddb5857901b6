// Pictures at moving sizes: what gets rasterised while a picture zooms, grows or
// is pressed, what is skipped outside the window, opaque pictures that are copied
// instead of blended, and a zoomed picture drawn only where it shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/UiTestScene.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct Assets {
  fs::path root = fs::path(testing::TempDir()) / ("raster_cache_assets_" + std::to_string(getpid()));
  Assets() {
    fs::create_directories(root / "image");
    // Opaque everywhere (a stage picture) and with a transparent half (a plate).
    std::ofstream(root / "image/stage.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><rect width="400" height="300" fill="#2060c0"/></svg>)";
    std::ofstream(root / "image/plate.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100"><rect width="200" height="100" fill="#c02020"/></svg>)";
  }
  ~Assets() { fs::remove_all(root); }
};

// A white canvas with one picture of 400x300 canvas units in the middle.
const char* kScene = R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
  {"name":"Bg","rect":{"fill":true},"components":[{"type":"Image","color":"#FFFFFF"}]},
  {"name":"Pic","rect":{"size":[400,300]},"components":[{"type":"CanvasGroup"},{"type":"Image","sprite":"image/stage"}]}]}]})";

struct Fixture {
  Assets assets;
  std::unique_ptr<Renderer> renderer = Renderer::OpenHeadless(750, 1334);
  Resources res{assets.root.string(), renderer->sdl()};
  std::unique_ptr<Scene> scene;
  GameObject* pic = nullptr;
  Fixture(const char* json = kScene) {
    renderer->SetResources(&res);
    scene = LoadUiScene(json);
    pic = scene->FindPath("Canvas/Pic");
  }
  void SetScale(float x, float y) { pic->rect().SetLocalScale({x, y, 1}); }
  // Frames drawn until the screen is still again.
  int DrawUntilStill() {
    int frames = 0;
    while (renderer->DrawIfNeeded(*scene) && frames < 10) ++frames;
    return frames;
  }
  // The picture is held at the exact size it is shown at `scale`.
  bool HasExactRaster(Vec2 shown) {
    size_t before = res.loadCount();
    res.Texture("image/stage", shown);
    return res.loadCount() == before;
  }
};

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

TEST(RasterCache, AZoomTweenRasterisesAFewTimesAndEndsAtTheExactSize) {
  struct Case { const char* what; float from, to; size_t most; };
  const Case cases[] = {
      {"the case picture zooming from 2x down to its size", 2, 1, 2},
      {"a picture zooming up from a third", 0.33f, 1, 5},
      {"a plate growing from a line to its size past an overshoot", 0.01f, 1.1f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    const int frames = 42;  // 0.7 s at 60 fps
    for (int i = 0; i <= frames; ++i) {
      float s = c.from + (c.to - c.from) * EaseOut(float(i) / frames);
      // The plate grows in height only, as a title plate does.
      c.from < 0.1f ? f.SetScale(1, s) : f.SetScale(s, s);
      // Near the end of the ease a step may leave the picture on the same whole
      // pixels: that frame has nothing new to draw.
      f.renderer->DrawIfNeeded(*f.scene);
    }
    size_t duringTween = f.res.loadCount();
    EXPECT_LE(duringTween, c.most);
    // At most one more draw shows the exact size (none when the last frame had it), then all is still.
    EXPECT_LE(f.DrawUntilStill(), 1);
    Vec2 shown = c.from < 0.1f ? Vec2(400, 300 * c.to) : Vec2(400 * c.to, 300 * c.to);
    EXPECT_TRUE(f.HasExactRaster(shown));
  }
}

TEST(RasterCache, APressedButtonIsNotRasterisedAgain) {
  Fixture f;
  f.DrawUntilStill();
  ASSERT_EQ(f.res.loadCount(), 1u);
  for (float s : {0.97f, 0.94f, 0.91f, 0.9f, 0.93f, 0.96f, 0.99f, 1.0f}) {
    f.SetScale(s, s);
    f.renderer->DrawIfNeeded(*f.scene);
  }
  f.DrawUntilStill();
  EXPECT_EQ(f.res.loadCount(), 1u) << "pressed and let go, the picture at rest serves every frame";
}

TEST(RasterCache, ScreenshotsShowTheExactSizeMidTween) {
  Fixture f;
  f.DrawUntilStill();
  f.SetScale(0.8f, 0.8f);
  f.renderer->DrawIfNeeded(*f.scene);  // a stand-in: the raster at rest, scaled down
  EXPECT_FALSE(f.HasExactRaster({320, 240}));
  std::string png = (fs::path(testing::TempDir()) / ("raster_cache_shot_" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(f.renderer->SaveScreenshot(*f.scene, png));
  EXPECT_TRUE(f.HasExactRaster({320, 240}));
  fs::remove(png);
}

TEST(RasterCache, WhatLiesOutsideTheWindowIsNeitherDrawnNorRasterised) {
  Fixture f;
  f.pic->rect().SetAnchoredPosition({0, 1334});  // a header parked above the screen
  f.renderer->Draw(*f.scene);
  EXPECT_EQ(f.res.loadCount(), 0u);
  EXPECT_EQ(f.renderer->lastDrawCalls(), 1) << "the background only";
  f.pic->rect().SetAnchoredPosition({0, 1334 / 2 + 149});  // a pixel row shows
  f.renderer->Draw(*f.scene);
  EXPECT_EQ(f.res.loadCount(), 1u);
}

TEST(RasterCache, OpaquePicturesLookTheSameCopiedOrBlended) {
  // Full alpha copies the opaque picture; faded, the same texture blends again.
  Fixture f;
  auto pixel = [&] {
    auto c = f.renderer->ReadPixel(*f.scene, 375, 667);
    return std::array<int, 3>{int(std::lround(c->r * 255)), int(std::lround(c->g * 255)), int(std::lround(c->b * 255))};
  };
  EXPECT_EQ(pixel(), (std::array<int, 3>{0x20, 0x60, 0xc0}));
  f.pic->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto half = pixel();
  EXPECT_NEAR(half[0], (0x20 + 255) / 2, 2);
  EXPECT_NEAR(half[2], (0xc0 + 255) / 2, 2);
  f.pic->GetComponent<CanvasGroup>()->SetAlpha(1);
  EXPECT_EQ(pixel(), (std::array<int, 3>{0x20, 0x60, 0xc0}));
  f.pic->rect().SetRotation(45);  // turned: the corners must stay see-through
  auto corner = f.renderer->ReadPixel(*f.scene, 375 - 190, 667 - 140);
  EXPECT_NEAR(corner->r, 1, 0.01f) << "the background shows beside a turned opaque picture";
}

TEST(RasterCache, APictureWithTransparencyIsNotOpaque) {
  Fixture f;
  SDL_Texture* stage = f.res.Texture("image/stage", {400, 300});
  SDL_Texture* plate = f.res.Texture("image/plate", {400, 100});
  EXPECT_TRUE(f.res.IsOpaque(stage));
  EXPECT_FALSE(f.res.IsOpaque(plate));
  // The software renderer's rasters: an opaque one in the target's own layout, the other keeps its alpha.
  Uint32 stageFormat = 0, plateFormat = 0;
  SDL_QueryTexture(stage, &stageFormat, nullptr, nullptr, nullptr);
  SDL_QueryTexture(plate, &plateFormat, nullptr, nullptr, nullptr);
  EXPECT_EQ(stageFormat, Uint32(SDL_PIXELFORMAT_RGB888));
  EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(plateFormat));
}

TEST(RasterCache, AZoomedPictureReachingPastTheWindowCoversItWithinAPixelOfWhereSdlPutsItWhole) {
  // A grid that shows any shift, zoomed past both sides of the window: the engine
  // draws only the part that shows, held to the window (SDL would otherwise scale
  // the part into a scratch surface first). SDL's own copy of the whole texture is
  // the reference.
  Fixture f;
  std::ofstream(f.assets.root / "image/grid.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><rect width="400" height="300" fill="#f0e0a0"/>)"
         R"(<path d="M0 0H400M0 30H400M0 60H400M0 90H400M0 120H400M0 150H400M0 180H400M0 210H400M0 240H400M0 270H400)"
         R"(M5 0V300M37 0V300M69 0V300M101 0V300M133 0V300M165 0V300M197 0V300M229 0V300M261 0V300M293 0V300M325 0V300M357 0V300M389 0V300")"
         R"( stroke="#203060" stroke-width="3"/></svg>)";
  f.pic->GetComponent<Image>()->SetSprite("image/grid");
  f.renderer->Draw(*f.scene);
  f.SetScale(2.9f, 2.9f);  // moving: drawn scaled from a raster at least as large
  f.renderer->Draw(*f.scene);
  std::vector<uint32_t> drawn = f.renderer->ReadTarget();

  SDL_Renderer* sdl = f.renderer->sdl();
  SDL_Texture* texture = f.res.Texture("image/grid", {1160, 870}, RasterFit::Moving);
  ASSERT_NE(texture, nullptr);
  SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
  SDL_RenderClear(sdl);
  SDL_FRect whole{375 - 580, 667 - 435, 1160, 870};
  SDL_RenderCopyF(sdl, texture, nullptr, &whole);
  std::vector<uint32_t> reference = f.renderer->ReadTarget();
  ASSERT_EQ(drawn.size(), reference.size());

  // Within a pixel: each channel lies between the lowest and the highest of the
  // reference's pixels around it (an edge a fraction of a pixel over blends them).
  auto withinAPixel = [&](int x, int y) {
    for (int shift = 0; shift < 24; shift += 8) {
      int lo = 255, hi = 0, v = int((drawn[y * 750 + x] >> shift) & 0xff);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          if (x + dx < 0 || x + dx >= 750) continue;
          int r = int((reference[(y + dy) * 750 + x + dx] >> shift) & 0xff);
          lo = std::min(lo, r), hi = std::max(hi, r);
        }
      if (v < lo - 8 || v > hi + 8) return false;
    }
    return true;
  };
  int off = 0;
  for (int y = 1; y < 1333; ++y)
    for (int x = 0; x < 750; ++x) off += withinAPixel(x, y) ? 0 : 1;
  EXPECT_EQ(off, 0) << "pixels not within a pixel of SDL's copy";
  for (int y : {300, 667, 1000})
    for (int x : {0, 749}) EXPECT_NE(drawn[y * 750 + x], reference[10 * 750 + 375]) << "the background shows at " << x << "," << y;
}

TEST(PngWriter, WritesThePixelsItIsGiven) {
  // An opaque picture (written as RGB) and one with see-through pixels (RGBA).
  for (int seeThrough : {0, 1}) {
    const int w = 37, h = 23, pitch = w * 4 + 8;
    std::vector<uint8_t> pixels(size_t(pitch) * h, 0xEE);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &pixels[size_t(y) * pitch + size_t(x) * 4];
        p[0] = uint8_t(x * 7), p[1] = uint8_t(y * 11), p[2] = uint8_t(x * y), p[3] = seeThrough && x == y ? 40 : 255;
      }
    std::string png = (fs::path(testing::TempDir()) / ("png_writer_" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(WritePng(png, pixels.data(), w, h, pitch, 1));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(rgba->w, w);
    ASSERT_EQ(rgba->h, h);
    for (int y = 0; y < h; ++y)
      EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, &pixels[size_t(y) * pitch], size_t(w) * 4), 0)
          << "row " << y << (seeThrough ? " (RGBA)" : " (RGB)");
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    fs::remove(png);
  }
  EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", std::vector<uint8_t>(16, 255).data(), 2, 2, 8));
}

TEST(PngWriter, InTheBackgroundEveryShotIsWrittenOnceFinishReturns) {
  fs::path dir = fs::path(testing::TempDir()) / ("png_background_" + std::to_string(getpid()));
  fs::create_directories(dir);
  BackgroundPngWriter writer;
  const int kShots = 8;
  for (int i = 0; i < kShots; ++i) {
    std::vector<uint8_t> rgba(20 * 10 * 4, 255);
    for (size_t p = 0; p < rgba.size(); p += 4) rgba[p] = uint8_t(i * 30), rgba[p + 1] = rgba[p + 2] = 0;
    ASSERT_TRUE(writer.Write((dir / ("shot_" + std::to_string(i) + ".png")).string(), std::move(rgba), 20, 10));
  }
  EXPECT_FALSE(writer.Write("/nonexistent-folder/x.png", std::vector<uint8_t>(16, 255), 2, 2))
      << "a file that cannot be made fails where it is taken";
  EXPECT_TRUE(writer.Finish());
  for (int i = 0; i < kShots; ++i) {
    SDL_Surface* loaded = IMG_Load((dir / ("shot_" + std::to_string(i) + ".png")).string().c_str());
    ASSERT_NE(loaded, nullptr) << "shot " << i << ": " << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(static_cast<uint8_t*>(rgba->pixels)[0], uint8_t(i * 30)) << "shot " << i;
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
  }
  fs::remove_all(dir);
}

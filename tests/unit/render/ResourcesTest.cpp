#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A throwaway assets folder with one SVG (200x100, red) and one PNG (3x2).
struct Assets {
  // ctest runs each test in its own process, side by side (and other build folders
  // may run the same tests): one folder per process.
  fs::path root = fs::path(testing::TempDir()) / ("resources_test_assets_" + std::to_string(getpid()));
  Assets() {
    fs::remove_all(root);
    fs::create_directories(root / "image");
    fs::create_directories(root / "settings");
    std::ofstream(root / "image/card.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
           R"(<rect width="200" height="100" fill="#ff0000"/></svg>)";
    std::ofstream(root / "image/box.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 30"><rect width="40" height="30"/></svg>)";
    std::ofstream(root / "image/meet.svg")
        << R"(<svg xmlns='http://www.w3.org/2000/svg' preserveAspectRatio='xMidYMid meet' width='60' height='30'>)"
           R"(<rect width='60' height='30' fill='#0000ff'/></svg>)";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, (root / "image/dot.png").c_str());
    SDL_FreeSurface(s);
    std::ofstream(root / "settings/Some.json") << R"({"a":1})";
  }
  ~Assets() { fs::remove_all(root); }
};

Vec2 TextureSize(SDL_Texture* t) {
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  return {float(w), float(h)};
}

}  // namespace

TEST(Resources, RefusesPathsThatLeaveTheAssetsFolder) {
  struct Case { const char* path; bool safe; };
  const Case cases[] = {
      {"illust/stage/case01_1", true}, {"image/btn", true},        {"a", true},
      {"", false},                     {"/etc/passwd", false},     {"../secret", false},
      {"illust/../../x", false},       {"illust/..", false},       {"illust\\stage\\x", false},
      {"illust//x", false},            {"illust/x/", false},       {"C:/x", false},
      {"..", false},                   {"illust/..x", true},       // a name that starts with dots is a name
  };
  for (const Case& c : cases) EXPECT_EQ(Resources::IsSafeResourcePath(c.path), c.safe) << '"' << c.path << '"';
}

TEST(Resources, RasterisesAnSvgAtEachShownSizeAndReusesASizeItHas) {
  Assets assets;
  auto renderer = Renderer::OpenHeadless(64, 64);
  ASSERT_TRUE(renderer);
  Resources res(assets.root.string(), renderer->sdl());

  SDL_Texture* small = res.Texture("image/card", {50, 25});
  SDL_Texture* large = res.Texture("image/card", {300.2f, 150});
  ASSERT_TRUE(small && large);
  EXPECT_NE(small, large);
  EXPECT_EQ(TextureSize(small), Vec2(50, 25));
  // Rounded up to whole pixels, and never smaller than shown in either direction.
  EXPECT_EQ(TextureSize(large), Vec2(301, 151));
  EXPECT_EQ(res.loadCount(), 2u);

  EXPECT_EQ(res.Texture("image/card", {50, 25}), small);
  EXPECT_EQ(res.Texture("image/card", {50.004f, 24.999f}), small);  // float noise is the same size
  EXPECT_EQ(res.loadCount(), 2u);

  // Only a few sizes stay per picture: the least recently used goes.
  for (int w = 60; w < 60 + Resources::kSizesPerPicture; ++w) res.Texture("image/card", {float(w), 30});
  EXPECT_EQ(res.textureCount(), size_t(Resources::kSizesPerPicture));
}

// The colour a texture shows at a target pixel once drawn over the whole 64x64 target.
SDL_Color DrawnPixel(Renderer& renderer, SDL_Texture* texture, int x, int y) {
  SDL_SetRenderDrawColor(renderer.sdl(), 0, 0, 0, 0);
  SDL_RenderClear(renderer.sdl());
  SDL_RenderCopy(renderer.sdl(), texture, nullptr, nullptr);
  Uint8 px[4] = {0, 0, 0, 0};
  SDL_Rect one{x, y, 1, 1};
  SDL_RenderReadPixels(renderer.sdl(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
  return {px[0], px[1], px[2], px[3]};
}

TEST(Resources, AStretchedSvgIsRasterisedStretchedAtItsShownSize) {
  Assets assets;
  auto renderer = Renderer::OpenHeadless(64, 64);
  ASSERT_TRUE(renderer);
  Resources res(assets.root.string(), renderer->sdl());
  struct Case {
    const char* path;
    Vec2 shown;
    SDL_Color fill;
  } cases[] = {
      {"image/card", {50, 50}, {255, 0, 0, 255}},  // width, height and viewBox
      {"image/box", {80, 20}, {0, 0, 0, 255}},     // a viewBox only
      {"image/meet", {30, 45}, {0, 0, 255, 255}},  // its own aspect rule, single quotes, no viewBox
  };
  for (const Case& c : cases) {
    SDL_Texture* t = res.Texture(c.path, c.shown);
    ASSERT_TRUE(t) << c.path;
    EXPECT_EQ(TextureSize(t), c.shown) << c.path;
    // Filled to every edge: the picture was stretched, not fitted inside the raster.
    for (auto [x, y] : {std::pair{1, 1}, {62, 1}, {1, 62}, {62, 62}, {32, 32}}) {
      SDL_Color px = DrawnPixel(*renderer, t, x, y);
      EXPECT_EQ(std::tuple(px.r, px.g, px.b, px.a), std::tuple(c.fill.r, c.fill.g, c.fill.b, c.fill.a))
          << c.path << " at " << x << "," << y;
    }
  }
}

TEST(Resources, KnowsThePicturesOwnSize) {
  Assets assets;
  Resources res(assets.root.string());
  EXPECT_EQ(res.NativeSize("image/card"), Vec2(200, 100));  // width/height attributes
  EXPECT_EQ(res.NativeSize("image/box"), Vec2(40, 30));     // the viewBox when they are missing
  EXPECT_EQ(res.NativeSize("image/dot"), Vec2(3, 2));       // PNG pixels
  EXPECT_FALSE(res.NativeSize("image/none"));
}

TEST(Resources, APngLoadsOnceWhateverTheShownSize) {
  Assets assets;
  auto renderer = Renderer::OpenHeadless(64, 64);
  Resources res(assets.root.string(), renderer->sdl());
  SDL_Texture* a = res.Texture("image/dot", {30, 20});
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(res.Texture("image/dot", {300, 200}), a);
  EXPECT_EQ(res.loadCount(), 1u);
}

TEST(Resources, LogsAMissingPictureOncePerPath) {
  Assets assets;
  auto renderer = Renderer::OpenHeadless(64, 64);
  Resources res(assets.root.string(), renderer->sdl());
  int lines = 0;
  int id = AddLogListener([&](LogLevel, std::string_view line) {
    if (line.find("picture not found: illust/stage/x") != std::string_view::npos) ++lines;
  });
  EXPECT_EQ(res.Texture("illust/stage/x", {10, 10}), nullptr);
  EXPECT_EQ(res.Texture("illust/stage/x", {20, 20}), nullptr);
  EXPECT_FALSE(res.HasPicture("illust/stage/x"));
  RemoveLogListener(id);
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(res.Texture("../image/card", {10, 10}), nullptr);
}

TEST(Resources, ReadsSettingsFilesInsideTheFolderOnly) {
  Assets assets;
  Resources res(assets.root.string());
  EXPECT_EQ(res.ReadText("settings/Some.json"), std::string(R"({"a":1})"));
  EXPECT_FALSE(res.ReadText("settings/Missing.json"));
  EXPECT_FALSE(res.ReadText("../" + assets.root.filename().string() + "/settings/Some.json"));
}

/*
 * Draws small JSON scenes with a Renderer and compares chosen target pixels, draw counts and draw
 * calls with values worked out by hand. A test opens a headless target or a real window, loads a
 * scene text, then reads pixels straight from the renderer or saves a PNG and reads it back
 * through SDL_image. Both ways end in an Rgb, so the same comparisons serve them. Scenes that show
 * a sprite also need the throwaway assets folder and a Resources handed to the renderer before the
 * first draw.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/UiTestScene.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Ints rather than bytes, so that ToRgb can return -1 for "no pixel" and differences can go below
// zero in Near.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Lets gtest print the channel values when a comparison fails.
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }

// Converts the whole surface on every call, whatever format the PNG was loaded in: in RGBA32 the
// bytes lie in memory as r, g, b, a on any machine. Rows are stepped by pitch, which may be larger
// than width * 4. Alpha is dropped.
Rgb PixelOf(SDL_Surface* s, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
  Rgb out{p[0], p[1], p[2]};
  SDL_FreeSurface(rgba);
  return out;
}

// A missing pixel becomes (-1, -1, -1), which equals no real colour, so an exact comparison fails
// instead of crashing. Adding 0.5 before the cast rounds to the nearest level: 0.5 gives 128, not
// 127.
Rgb ToRgb(std::optional<Color> c) {
  if (!c) return {-1, -1, -1};
  return {int(c->r * 255 + 0.5f), int(c->g * 255 + 0.5f), int(c->b * 255 + 0.5f)};
}

// The tolerance holds for each channel by itself, not for their sum: blending and rasterising may
// round a level either way.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Canvas 750x1334 over a navy background; canvas (x, y) is target pixel (375 + x, 667 - y)
// at the reference size.
const char* kScene = R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
  {"name":"Bg","rect":{"fill":true},"components":[{"type":"Image","color":"#101830"}]},
  {"name":"Red","rect":{"pos":[100,200],"size":[100,100]},"components":[{"type":"Image","color":"#FF0000"}]},
  {"name":"Faded","rect":{"pos":[-200,200],"size":[100,100]},"components":[{"type":"CanvasGroup","alpha":0.5}],
   "children":[{"name":"White","rect":{"fill":true},"components":[{"type":"Image","color":"#FFFFFF"}]}]},
  {"name":"Window","rect":{"pos":[0,-200],"size":[100,100]},"components":[{"type":"Mask","showMaskGraphic":false},{"type":"Image"}],
   "children":[{"name":"Wide","rect":{"size":[500,50]},"components":[{"type":"Image","color":"#00FF00"}]}]},
  {"name":"Bar","rect":{"pos":[0,-450],"size":[200,10],"rotation":90},"components":[{"type":"Image","color":"#FFFF00"}]},
  {"name":"Off","active":false,"rect":{"fill":true},"components":[{"type":"Image","color":"#FF00FF"}]},
  {"name":"Card","rect":{"pos":[250,-450],"size":[100,50]},"components":[{"type":"Image","sprite":"image/card"}]},
  {"name":"Turned","rect":{"pos":[-250,-450],"size":[100,50],"rotation":90},"components":[{"type":"Image","sprite":"image/card"}]},
  {"name":"Label","rect":{"pos":[0,450],"size":[700,120]},
   "components":[{"type":"Text","text":"事件簿 <color=#FFCC33>jikenbo</color>","fontSize":48,"alignment":"MiddleCenter","color":"#F4EAD5"}]}
]}]})";

struct Assets {
  // ctest runs each test in its own process, side by side (and other build folders
  // may run the same tests): one folder per process.
  fs::path root = fs::path(testing::TempDir()) / ("renderer_test_assets_" + std::to_string(getpid()));
  Assets() {
    fs::create_directories(root / "image");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test reads it. The folder must exist first, as ofstream creates none.
    std::ofstream(root / "image/card.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100" fill="#0000ff"/></svg>)";
  }
  // Runs on an early return from a failed ASSERT too, so no folder stays behind.
  ~Assets() { fs::remove_all(root); }
};

}  // namespace

TEST(Renderer, DrawsASceneHeadlessAndSavesItAsPng) {
  Assets assets;
  auto renderer = Renderer::OpenHeadless(750, 1334);
  ASSERT_TRUE(renderer);
  // Declared after the renderer and so destroyed before it, while the SDL renderer it was given
  // still exists.
  Resources res(assets.root.string(), renderer->sdl());
  renderer->SetResources(&res);
  auto scene = LoadUiScene(kScene);
  std::string png = (fs::path(testing::TempDir()) / ("renderer_scene_" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(renderer->SaveScreenshot(*scene, png));

  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 750);
  EXPECT_EQ(shot->h, 1334);
  const Rgb navy{0x10, 0x18, 0x30};
  struct Case { int x, y; Rgb expected; const char* what; };
  // The points are chosen so that a wrong transform shows. The red image spans x 425 to 525, so
  // 426 is in and 424 out. The rotated bar covers y 1017 to 1217 but only x 370 to 380; unrotated
  // it would reach x 425. The turned card covers x 100 to 150 and y 1067 to 1167; unrotated it
  // would miss y 1077 and cover x 165. Half white over navy gives (16 + 255) / 2, about 0x88, for
  // red.
  const Case cases[] = {
      {475, 467, {255, 0, 0}, "the red image at canvas (100, 200)"},
      {426, 418, {255, 0, 0}, "just inside its top-left corner"},
      {424, 467, navy, "just left of it"},
      {175, 467, {0x88, 0x8c, 0x98}, "white at half alpha over navy"},
      {375, 867, {0, 255, 0}, "the green bar inside its mask"},
      {475, 867, navy, "the green bar cut by the mask"},
      {375, 1117 - 90, {255, 255, 0}, "the yellow bar, upright once rotated"},
      {375 + 50, 1117, navy, "beside the rotated bar"},
      {625, 1117, {0, 0, 255}, "the SVG card"},
      {125, 1077, {0, 0, 255}, "the card turned upright"},
      {165, 1117, navy, "beside the turned card"},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(PixelOf(shot, c.x, c.y), c.expected, 2)) << c.what << ": " << PixelOf(shot, c.x, c.y);
  SDL_FreeSurface(shot);
}

TEST(Renderer, LetterboxesTheCanvasInAWindowOfAnotherShape) {
  auto renderer = Renderer::OpenHeadless(1334, 750);  // landscape: bars left and right
  // The canvas is scaled by 750 / 1334, about 0.56, to some 422 pixels wide, so it covers about x
  // 456 to 878. Spill would be some 1687 pixels wide, more than the whole target, and is about 56
  // high around y 375: row 100 misses it and row 375 would show it in the bars if it were not
  // clipped.
  auto scene = LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Bg","rect":{"fill":true},"components":[{"type":"Image","color":"#FFFFFF"}]},
    {"name":"Spill","rect":{"size":[3000,100]},"components":[{"type":"Image","color":"#FF0000"}]}]}]})");
  EXPECT_EQ(ToRgb(renderer->ReadPixel(*scene, 667, 100)), (Rgb{255, 255, 255}));  // canvas centre column
  EXPECT_EQ(ToRgb(renderer->ReadPixel(*scene, 20, 100)), (Rgb{0, 0, 0}));         // the bar
  EXPECT_EQ(ToRgb(renderer->ReadPixel(*scene, 667, 375)), (Rgb{255, 0, 0}));
  EXPECT_EQ(ToRgb(renderer->ReadPixel(*scene, 20, 375)), (Rgb{0, 0, 0})) << "nothing spills into the bars";
}

TEST(Renderer, DrawIfNeededLeavesAStillSceneAlone) {
  auto renderer = Renderer::OpenHeadless(75, 133);
  auto scene = LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Dim","rect":{"fill":true},"components":[{"type":"Image","color":"#000000"}]}]}]})");
  EXPECT_TRUE(renderer->DrawIfNeeded(*scene));
  EXPECT_FALSE(renderer->DrawIfNeeded(*scene));
  EXPECT_FALSE(renderer->DrawIfNeeded(*scene));
  // Three calls but one draw: the return value and the counter must agree.
  EXPECT_EQ(renderer->drawCount(), 1u);

  // A changed component is enough to make the next call draw; the test does not tell the renderer
  // about it.
  scene->FindPath("Canvas/Dim")->GetComponent<Image>()->SetAlpha(0.5f);
  EXPECT_TRUE(renderer->DrawIfNeeded(*scene));
  renderer->ForceRedraw();  // the window was exposed
  EXPECT_TRUE(renderer->DrawIfNeeded(*scene));
  EXPECT_FALSE(renderer->DrawIfNeeded(*scene));
  // The first draw, the one after the alpha change and the forced one. ForceRedraw counts for one
  // draw, as the call after it returned false.
  EXPECT_EQ(renderer->drawCount(), 3u);
}

TEST(Renderer, SkipsAGroupFadedOut) {
  auto renderer = Renderer::OpenHeadless(75, 133);
  auto scene = LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Group","rect":{"fill":true},"components":[{"type":"CanvasGroup","alpha":0}],
     "children":[{"name":"A","rect":{"fill":true},"components":[{"type":"Image"}]},
                 {"name":"B","rect":{"fill":true},"components":[{"type":"Image"}]}]}]}]})");
  renderer->Draw(*scene);
  // With the group's alpha at 0 its two images cost no draw call at all, not two invisible ones.
  EXPECT_EQ(renderer->lastDrawCalls(), 0);
  scene->FindPath("Canvas/Group")->GetComponent<CanvasGroup>()->SetAlpha(1);
  renderer->Draw(*scene);
  // One call for each image, so nothing else, such as clearing the target, is in the count.
  EXPECT_EQ(renderer->lastDrawCalls(), 2);
}

TEST(Renderer, TheWindowBackendLetterboxesIntoItsOutput) {
  // SDL's dummy video driver gives a real window with a software renderer.
  auto renderer = Renderer::OpenWindow(300, 300);
  // Streaming a null char pointer is not allowed, hence the fallback to an empty text when the
  // variable is unset.
  ASSERT_TRUE(renderer) << "no window with SDL_VIDEODRIVER=" << (SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "");
  EXPECT_FALSE(renderer->headless());
  EXPECT_EQ(renderer->OutputSize(), Vec2(300, 300));
  auto scene = LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Bg","rect":{"fill":true},"components":[{"type":"Image","color":"#FFFFFF"}]}]}]})");
  EXPECT_EQ(ToRgb(renderer->ReadPixel(*scene, 150, 150)), (Rgb{255, 255, 255}));
  // At 300 / 1334 the canvas is about 169 pixels wide and starts near x 66, so x 10 lies in the
  // left bar.
  EXPECT_EQ(ToRgb(renderer->ReadPixel(*scene, 10, 150)), (Rgb{0, 0, 0}));
  std::string png = (fs::path(testing::TempDir()) / ("renderer_window_" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(renderer->SaveScreenshot(*scene, png));
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->h, 300);  // the canvas area only, without the bars
  // About 168.7, which has to become a whole number of pixels: 168 and 169 both pass.
  EXPECT_NEAR(shot->w, 300 * 750.0 / 1334, 1);
  SDL_FreeSurface(shot);
}

TEST(Renderer, TellsAnOpenGlThatDrawsOnTheCpu) {
  // The Radeon name contains "LLVM" just as llvmpipe's does but belongs to a real GPU, so that
  // word alone must not decide. An empty name counts as no CPU renderer.
  const std::pair<const char*, bool> names[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false},
      {"", false},
  };
  for (const auto& [name, cpu] : names) EXPECT_EQ(eng::IsCpuGl(name), cpu) << name;
}

// Large translucent fills take another way through SDL's software renderer than
// small ones, and a tinted opaque picture is copied, then multiplied: each gives
// the colour the plain way gives (a level apart at most) and keeps to its place.
// A picture scaled to nothing on one axis stays unseen.
TEST(Renderer, FillsAndTintedPicturesGiveTheirColourAndKeepToTheirPlace) {
  Assets assets;
  auto renderer = Renderer::OpenHeadless(750, 1334);
  Resources res(assets.root.string(), renderer->sdl());
  renderer->SetResources(&res);
  auto scene = LoadUiScene(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Bg","rect":{"fill":true},"components":[{"type":"Image","color":"#C08040"}]},
    {"name":"Window","rect":{"pos":[0,300],"size":[300,300]},"components":[{"type":"Mask","showMaskGraphic":false},{"type":"Image"}],
     "children":[{"name":"Dim","rect":{"size":[2000,2000]},"components":[{"type":"Image","color":"#00000080"}]}]},
    {"name":"Small","rect":{"pos":[-250,-300],"size":[40,40]},"components":[{"type":"Image","color":"#00000080"}]},
    {"name":"Tinted","rect":{"pos":[250,-300],"size":[400,400]},"components":[{"type":"Image","color":"#FFFFFF40"}]},
    {"name":"Flat","rect":{"pos":[0,-500],"size":[200,100],"scale":[1,0,1]},"components":[{"type":"Image","sprite":"image/card"}]},
    {"name":"Dark","rect":{"pos":[-250,-500],"size":[210,90]},"components":[{"type":"Image","sprite":"image/card","color":"#808080"}]}
  ]}]})");
  // Worked from the background: black at alpha 0x80 leaves about half of each channel, 192 to 96
  // (0x60). White at 0x40 adds a quarter of the distance to 255: 192 + 63 / 4 is about 208 (0xD0).
  const Rgb bg{0xC0, 0x80, 0x40}, halfBlack{0x60, 0x40, 0x20}, quarterWhite{0xD0, 0x9F, 0x70};
  struct Case { int x, y; Rgb expected; const char* what; };
  // The mask is centred on (375, 367) and 300 wide, so it begins at x 225 and y 217; 151 from the
  // centre is one pixel outside. The dark card is 210 wide around x 125 and begins at x 20, so 125
  // - 106 = 19 is just beside it.
  const Case cases[] = {
      {375, 367, halfBlack, "inside the masked dimmer (a large fill)"},
      {375 - 151, 367, bg, "just left of the mask"},
      {375, 367 - 151, bg, "just above the mask"},
      {125, 967, halfBlack, "the small dimmer"},
      {625, 967, quarterWhite, "a large light fill"},
      {375, 1167, bg, "where the flattened card would be"},
      {125, 1167, {0, 0, 0x80}, "a tinted opaque picture"},
      {125 - 106, 1167, bg, "just beside it"},
  };
  for (const Case& c : cases) {
    Rgb got = ToRgb(renderer->ReadPixel(*scene, c.x, c.y));
    // Tighter than the 2 allowed for the PNG scene: a level apart is the most the two ways of
    // filling may differ.
    EXPECT_TRUE(Near(got, c.expected, 1)) << c.what << ": " << got;
  }
}

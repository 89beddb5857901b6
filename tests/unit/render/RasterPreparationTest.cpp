// Pictures made ahead and kept within a budget: rasters made on worker threads
// leave no frame without its pictures and come to rest on the same pixels (a new
// screen waits a frame or two for them), the budget never drops a raster the frame
// in hand draws, and the first frame's rasters kept on disk come back at the next
// start (and a damaged one is ignored).
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UiTestScene.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct Assets {
  fs::path root = fs::path(testing::TempDir()) / ("raster_preparation_" + std::to_string(getpid()));
  Assets() {
    fs::remove_all(root);
    fs::create_directories(root / "image");
    // Curves and a gradient: a raster that is easy to get subtly wrong.
    std::ofstream(root / "image/stage.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">)"
           R"(<stop offset="0" stop-color="#2060c0"/><stop offset="1" stop-color="#e0c040"/></linearGradient></defs>)"
           R"svg(<rect width="400" height="300" fill="url(#g)"/><circle cx="200" cy="150" r="90" fill="#c02020" fill-opacity="0.6"/></svg>)svg";
    std::ofstream(root / "image/plate.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100"><rect width="200" height="100" rx="20" fill="#20a040"/></svg>)";
  }
  ~Assets() { fs::remove_all(root); }
};

// Two pictures over a white canvas: the stage zooms, the plate shows beside it.
const char* kScene = R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
  {"name":"Bg","rect":{"fill":true},"components":[{"type":"Image","color":"#FFFFFF"}]},
  {"name":"Pic","rect":{"size":[400,300]},"components":[{"type":"Image","sprite":"image/stage"}]},
  {"name":"Plate","rect":{"pos":[0,-400],"size":[400,100]},"components":[{"type":"Image","sprite":"image/plate"}]}]}]})";

struct Fixture {
  Assets assets;
  std::unique_ptr<Renderer> renderer = Renderer::OpenHeadless(375, 667);
  Resources res{assets.root.string(), renderer->sdl()};
  std::unique_ptr<Scene> scene;
  explicit Fixture(int workers) {
    res.SetPrepareThreads(workers);
    renderer->SetResources(&res);
    scene = LoadUiScene(kScene);
  }
  void SetScale(float s) { scene->FindPath("Canvas/Pic")->rect().SetLocalScale({s, s, 1}); }
  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> px(375 * 667);
    SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), 375 * 4);
    return px;
  }
};

// The texture's pixels, copied onto a cleared target.
std::vector<uint32_t> TexturePixels(SDL_Renderer* r, SDL_Texture* t, int w, int h) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_Rect dst{0, 0, w, h};
  SDL_RenderCopy(r, t, nullptr, &dst);
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  SDL_RenderReadPixels(r, &dst, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
  return px;
}

// The data folder's kept rasters, made empty inside the test's assets.
fs::path KeptFolder(const Assets& assets) {
  fs::path folder = assets.root / "kept";
  fs::create_directories(folder);
  return folder;
}

// A start's first frame: its rasters read from `folder` when kept there, else made
// (by `workers` when there are any) and remembered.
void KeepIn(Resources& res, const fs::path& folder, int workers = 0) {
  if (workers > 0) res.SetPrepareThreads(workers);
  res.SetKeptRasterFolder(folder.string());
  res.KeepRasters(true);
}

}  // namespace

TEST(RasterPreparation, FramesDrawnWithWorkersDrawEveryPictureAndComeToRestOnTheSamePixels) {
  // Still, a zoom up past the stage's size (rasters prepared ahead of the growth)
  // that eases to rest (the exact size prepared as it settles), then still again.
  // While a worker still makes a raster, a frame may show the picture from the
  // nearest one it has: never without it, and back to the same pixels at rest.
  Fixture plain(0), ahead(3);
  std::vector<float> scales = {1, 1};
  for (int i = 0; i <= 30; ++i) scales.push_back(0.4f + 1.2f * (1 - (1 - i / 30.0f) * (1 - i / 30.0f)));
  scales.insert(scales.end(), {1.6f, 1.6f, 1.6f});
  for (size_t frame = 0; frame < scales.size(); ++frame) {
    plain.SetScale(scales[frame]);
    ahead.SetScale(scales[frame]);
    plain.renderer->Draw(*plain.scene);
    ahead.renderer->Draw(*ahead.scene);
    ASSERT_EQ(plain.renderer->lastDrawCalls(), ahead.renderer->lastDrawCalls()) << "frame " << frame;
  }
  // At rest the draws that showed a stand-in come again until the exact raster is in.
  for (int i = 0; i < 2000 && ahead.renderer->refinePending(); ++i) {
    SDL_Delay(1);
    ahead.renderer->DrawIfNeeded(*ahead.scene);
  }
  EXPECT_EQ(plain.Pixels(), ahead.Pixels());
}

TEST(RasterPreparation, APictureAtRestIsDrawnFromTheNearestRasterWhileAWorkerMakesItsOwn) {
  Fixture f(1);
  SDL_Texture* small = f.res.Texture("image/stage", {400, 300}, RasterFit::Exact);
  ASSERT_TRUE(small);
  // A raster that takes a worker a good while; asked for at once, it is not there yet.
  f.res.Prepare("image/stage", {4000, 3000});
  bool approximate = false;
  EXPECT_EQ(f.res.Texture("image/stage", {4000, 3000}, RasterFit::AtRest, &approximate), small);
  EXPECT_TRUE(approximate) << "a stand-in makes the draw come again";
  SDL_Texture* own = nullptr;
  // Under a sanitizer the worker takes many seconds over it.
  for (Uint64 until = SDL_GetTicks64() + 120000; SDL_GetTicks64() < until && (approximate || own == small); SDL_Delay(1))
    own = f.res.Texture("image/stage", {4000, 3000}, RasterFit::AtRest, &approximate);
  EXPECT_FALSE(approximate);
  EXPECT_NE(own, small);
  // Exact (screenshots) never takes a stand-in: it waits for the worker or makes it.
  f.res.Prepare("image/plate", {4000, 1000});
  EXPECT_NE(f.res.Texture("image/plate", {4000, 1000}, RasterFit::Exact, &approximate), nullptr);
  EXPECT_FALSE(approximate);
}

TEST(RasterPreparation, ANewScreenIsHeldAFrameOrTwoWhileWorkersMakeItsFirstRasters) {
  Fixture ahead(1);
  ahead.SetScale(10);  // a raster that keeps the worker a good while
  int held = 0;
  while (!ahead.renderer->DrawChanges(*ahead.scene)) {
    ++held;
    ASSERT_TRUE(ahead.renderer->refinePending()) << "a held frame is drawn at the next turn";
    ASSERT_LE(held, Renderer::kMostHeldFrames) << "never held longer";
  }
  EXPECT_GE(held, 1);
  EXPECT_EQ(ahead.renderer->lastDrawCalls(), 3) << "then drawn with every picture";

  Fixture plain(0);  // no workers: nothing to wait for
  plain.SetScale(10);
  EXPECT_TRUE(plain.renderer->DrawChanges(*plain.scene));
}

TEST(RasterPreparation, ASpriteAskedForAheadIsTheRasterTheSwitchDraws) {
  Fixture f(1);
  Image* plate = f.scene->FindPath("Canvas/Plate")->GetComponent<Image>();
  f.renderer->Draw(*f.scene);
  const size_t made = f.res.loadCount();
  plate->PrepareSprite(f.res, "image/stage");  // the plate's next picture, at the plate's size
  ASSERT_EQ(f.res.preparedCount(), 1u);
  plate->SetSprite("image/stage");
  f.renderer->DrawChanges(*f.scene);
  for (int i = 0; i < 2000 && f.renderer->refinePending(); ++i) {  // drawn from a stand-in until it is in
    SDL_Delay(1);
    f.renderer->DrawIfNeeded(*f.scene);
  }
  EXPECT_EQ(f.res.preparedCount(), 0u) << "the switch took the raster made ahead";
  EXPECT_EQ(f.res.loadCount(), made + 1) << "and made no other";
}

TEST(RasterPreparation, WhatNoDrawAsksForIsDroppedAfterAFewDraws) {
  Fixture f(2);
  f.res.Prepare("image/stage", {123, 92});
  f.res.Prepare("image/stage", {123, 92});  // asked twice: one raster
  f.res.Prepare("image/plate", {40, 10});
  EXPECT_EQ(f.res.preparedCount(), 2u);
  for (int i = 0; i < Resources::kPreparedDraws; ++i) f.res.DropUnclaimedPrepared();
  EXPECT_EQ(f.res.preparedCount(), 0u);
  // Whatever was under way when dropped, the pictures are still made when asked for.
  EXPECT_NE(f.res.Texture("image/stage", {123, 92}), nullptr);
  f.res.Prepare("image/plate", {80, 20});  // left under way when the resources go
}

TEST(RasterPreparation, AFrameWalkedAgainJudgesAMovingPictureAsItsFirstWalkDid) {
  Fixture f(0);
  Image* image = f.scene->FindPath("Canvas/Pic")->GetComponent<Image>();
  auto walk = [&](uint64_t frame) {
    DrawContext ctx(*f.renderer, {187.5f, 333.5f}, 0.5f, {0, 0, 375, 667}, frame);
    image->Draw(ctx);
  };
  walk(100);  // at rest: its exact raster
  size_t atRest = f.res.loadCount();
  f.SetScale(0.8f);
  walk(101);  // moving: drawn from the raster at rest
  walk(101);  // the same frame again (a texture it listed went): still moving
  EXPECT_EQ(f.res.loadCount(), atRest) << "no exact raster made mid-animation";
}

TEST(RasterBudget, EvictsTheLeastRecentlyUsedButNeverARasterOfTheFrameInHand) {
  Assets assets;
  auto renderer = Renderer::OpenHeadless(64, 64);
  const size_t budget = 400 * 300 * 4 * 5 / 2;  // two and a half stages at their own size
  // The stage at 400, 396, 392... pixels wide: each a raster of its own.
  auto stage = [](Resources& res, float width) { return res.Texture("image/stage", {width, width * 0.75f}); };
  {
    Resources res(assets.root.string(), renderer->sdl());
    res.SetByteBudget(budget);
    res.BeginFrame();
    SDL_Texture* a = stage(res, 400);
    SDL_Texture* b = stage(res, 396);
    res.BeginFrame();
    EXPECT_EQ(stage(res, 400), a);  // used again: b is now the oldest
    SDL_Texture* c = stage(res, 392);  // over the budget
    EXPECT_EQ(res.textureCount(), 2u);
    res.BeginFrame();
    EXPECT_EQ(stage(res, 400), a);
    EXPECT_EQ(stage(res, 392), c);
    EXPECT_EQ(res.textureCount(), 2u) << "the least recently used raster went (" << b << ")";
  }
  {
    // A frame that draws more than the budget holds keeps all it draws.
    Resources res(assets.root.string(), renderer->sdl());
    res.SetByteBudget(budget);
    res.BeginFrame();
    for (float w : {400.f, 396.f, 392.f, 388.f}) stage(res, w);
    EXPECT_EQ(res.textureCount(), 4u);
    EXPECT_GT(res.textureBytes(), budget);
    res.BeginFrame();
    res.Texture("image/plate", {40, 10});  // the next frame's first new raster makes room
    EXPECT_LE(res.textureBytes(), budget);
  }
}

TEST(KeptRasters, TheNextStartShowsTheKeptRasterAndIgnoresADamagedOne) {
  Assets assets;
  fs::path folder = KeptFolder(assets);
  auto renderer = Renderer::OpenHeadless(200, 150);
  SDL_Renderer* sdl = renderer->sdl();
  std::vector<uint32_t> made;
  {
    Resources first(assets.root.string(), sdl);
    KeepIn(first, folder);
    made = TexturePixels(sdl, first.Texture("image/stage", {200, 150}), 200, 150);
    first.KeepRasters(false);
    first.Texture("image/plate", {40, 10});  // after the first frame: not kept
    first.WriteKeptRasters();
  }
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);

  // The next start shows what is on disk: a mark put into the file shows (opaque:
  // the target keeps no alpha).
  {
    std::fstream f(files[0], std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-4, std::ios::end);
    f.write("\x01\x02\x03\xff", 4);
  }
  std::vector<uint32_t> expected = made;
  std::memcpy(&expected.back(), "\x01\x02\x03\xff", 4);
  {
    Resources next(assets.root.string(), sdl);
    KeepIn(next, folder);
    SDL_Texture* t = next.Texture("image/stage", {200, 150});
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    EXPECT_EQ(TexturePixels(sdl, t, 200, 150), expected);
  }

  // Cut short: logged, and the picture is made again as if nothing were kept.
  fs::resize_file(files[0], 1000);
  LogCapture log(true);
  Resources damaged(assets.root.string(), sdl);
  KeepIn(damaged, folder);
  SDL_Texture* t = damaged.Texture("image/stage", {200, 150});
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(log.Has("ignored the kept raster")) << log.All();
  EXPECT_EQ(TexturePixels(sdl, t, 200, 150), made);

  // Another size replaces the picture's file instead of adding one.
  damaged.KeepRasters(true);
  damaged.Texture("image/stage", {100, 75});
  damaged.WriteKeptRasters();
  std::vector<fs::path> after;
  for (auto& e : fs::directory_iterator(folder)) after.push_back(e.path());
  EXPECT_EQ(after, files);
}

TEST(KeptRasters, AFirstFrameWithNoneKeptHasTheWorkersMakeItsPicturesWithoutHoldingIt) {
  Assets assets;
  fs::path folder = KeptFolder(assets);
  auto renderer = Renderer::OpenHeadless(375, 667);
  SDL_Renderer* sdl = renderer->sdl();
  const Vec2 size{320, 240};  // large enough to hold a later frame for
  std::vector<uint32_t> made;
  {
    // Nothing kept yet (the first start): a worker makes it, and the frame waits
    // for it instead of being held, as there is nothing on screen to hold.
    Resources first(assets.root.string(), sdl);
    KeepIn(first, folder, 2);
    first.Prepare("image/stage", size);
    EXPECT_EQ(first.preparedCount(), 1u);
    EXPECT_FALSE(first.MakingFirstRasters());
    made = TexturePixels(sdl, first.Texture("image/stage", size), 320, 240);
    EXPECT_EQ(first.preparedCount(), 0u) << "the draw took the worker's raster";
    first.KeepRasters(false);
    first.WriteKeptRasters();
  }
  // Kept (the next start): read from disk, nothing asked of the workers.
  Resources next(assets.root.string(), sdl);
  KeepIn(next, folder, 2);
  next.Prepare("image/stage", size);
  EXPECT_EQ(next.preparedCount(), 0u);
  EXPECT_EQ(TexturePixels(sdl, next.Texture("image/stage", size), 320, 240), made);
  EXPECT_EQ(next.keptReadCount(), 1u);
}

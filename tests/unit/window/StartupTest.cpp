// Starts of the game's window on SDL's dummy video driver, one after another on the
// same data folder: the first frame's pictures come from what the start before kept.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// A splash of two pictures: a background filling the window and a plate on it,
// whose picture changes once the splash has shown (as an animation's frames do).
struct SplashAssets {
  TempDir dir{"jikenbo-startup-"};
  SplashAssets() {
    std::filesystem::create_directories(dir.path / "image");
    std::filesystem::create_directories(dir.path / "scenes");
    std::ofstream(dir / "image/back.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="750" height="1334"><rect width="750" height="1334" fill="#203050"/>)"
           R"(<circle cx="375" cy="667" r="300" fill="#e0c040"/></svg>)";
    for (const char* frame : {"plate_0", "plate_1"})
      std::ofstream(dir / ("image/" + std::string(frame) + ".svg"))
          << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100"><rect width="400" height="100" rx="20" fill=")"
          << (frame[6] == '0' ? "#20a040" : "#40c060") << R"("/></svg>)";
    std::ofstream(dir / "scenes/splash.json") << R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
      {"name":"Back","rect":{"fill":true},"components":[{"type":"Image","sprite":"image/back"}]},
      {"name":"Plate","rect":{"size":[400,100]},"components":[{"type":"Image","sprite":"image/plate_0"}]}]}]})";
  }
};

std::unique_ptr<eng::Harness> StartWindow(const SplashAssets& assets, const std::string& dataDir) {
  eng::AppConfig config;
  config.assetsDir = assets.dir.path.string();
  config.dataDir = dataDir;
  config.fitWindow = true;  // as a player starts it: fitted to the screen, then as it was left
  auto h = std::make_unique<eng::Harness>(config);
  eng::ComponentRegistry registry;
  eng::RegisterEngineComponents(registry);
  EXPECT_TRUE(h->LoadScene("scenes/splash.json", registry));
  h->Step();  // the first frame
  return h;
}

SDL_Point WindowSize(eng::Harness& h) {
  SDL_Point size{};
  SDL_GetWindowSize(h.app().renderer().window(), &size.x, &size.y);
  return size;
}

// A fitted first window is fitted again once its frame is known, a moment after the
// first frame: the second start opens at that size, and must find its pictures kept
// at it (not at the size the first frame had), the animated one too.
TEST(Startup, TheSecondStartDrawsItsFirstFrameFromKeptPicturesAfterTheFirstWindowWasRefitted) {
  QuietLogCapture log;
  SplashAssets assets;
  TempDir data;
  SDL_Point refitted{};
  {
    auto first = StartWindow(assets, data.path.string());
    ASSERT_GT(first->app().resources().loadCount(), 0u);
    EXPECT_EQ(first->app().resources().keptReadCount(), 0u) << "a fresh data folder keeps nothing yet";
    SDL_Point shown = WindowSize(*first);
    refitted = {shown.x + 17, shown.y + 30};
    first->app().scene().FindPath("Canvas/Plate")->GetComponent<eng::Image>()->SetSprite("image/plate_1");
    // No frame after all: the window grows to the top of the screen.
    SDL_Window* window = first->app().renderer().window();
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_SetWindowPosition(window, x, 0);
    SDL_SetWindowSize(window, refitted.x, refitted.y);
    first->app().PollEvents(true);
    // Stand-ins first while workers make the exact pictures, in real time.
    first->Step();
    for (int i = 0; i < 400 && first->app().renderer().refinePending(); ++i) {
      SDL_Delay(5);
      first->Step();
    }
    first->app().Shutdown();
  }
  auto second = StartWindow(assets, data.path.string());
  ASSERT_EQ(WindowSize(*second).x, refitted.x) << "the second start opens as the first one was left";
  ASSERT_EQ(WindowSize(*second).y, refitted.y);
  const eng::Resources& res = second->app().resources();
  EXPECT_EQ(res.loadCount(), 2u);
  EXPECT_EQ(res.keptReadCount(), res.loadCount()) << "no splash picture rasterised again: " << log.All();
}

}  // namespace

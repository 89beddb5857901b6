#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct HeadlessApp {
  // ctest runs each test in its own process, side by side (and other build folders
  // may run the same tests): one folder per process.
  fs::path root = fs::path(testing::TempDir()) / ("app_input_test_" + std::to_string(getpid()));
  std::unique_ptr<App> app;
  explicit HeadlessApp(int w, int h) {
    fs::create_directories(root / "assets/scenes");
    std::ofstream(root / "assets/scenes/tap.json") << R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],
      "children":[{"name":"Btn","rect":{"pos":[0,300],"size":[200,100]},"components":[{"type":"Image"},{"type":"Button"}]}]}]})";
    AppConfig config;
    config.assetsDir = (root / "assets").string();
    config.dataDir = (root / "data").string();
    config.headless = true;
    config.windowWidth = w;
    config.windowHeight = h;
    app = std::make_unique<App>(config);
    EXPECT_TRUE(app->Init());
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    EXPECT_TRUE(app->LoadScene("scenes/tap.json", registry));
  }
  ~HeadlessApp() {
    app.reset();
    fs::remove_all(root);
  }
};

}  // namespace

TEST(App, ATapInTheWindowReachesTheButtonThroughTheCanvas) {
  HeadlessApp h(540, 960);  // not the reference size: the canvas scales and letterboxes
  int clicks = 0;
  h.app->scene().FindPath("Canvas/Btn")->GetComponent<Button>()->AddOnClick([&] { ++clicks; });
  Canvas* canvas = Input::FindCanvas(h.app->scene());
  EXPECT_EQ(canvas->screenSize(), Vec2(540, 960)) << "the app gives the canvas the output size";
  Vec2 onButton = canvas->CanvasToScreen({0, 300});
  h.app->input().PointerDown(onButton);
  h.app->Tick(1 / 60.0f);
  h.app->input().PointerUp(onButton);
  h.app->Tick(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
  h.app->input().PointerDown(canvas->CanvasToScreen({0, 0}));
  h.app->input().PointerUp(canvas->CanvasToScreen({0, 0}));
  h.app->Tick(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
}

TEST(App, ATickDrawsOnlyWhenSomethingChanged) {
  HeadlessApp h(75, 133);
  h.app->Tick(1 / 60.0f);
  uint64_t drawn = h.app->renderer().drawCount();
  EXPECT_GE(drawn, 1u);
  h.app->Advance(1);
  EXPECT_EQ(h.app->renderer().drawCount(), drawn);
  h.app->scene().FindPath("Canvas/Btn")->rect().SetAnchoredPosition({0, 0});
  h.app->Tick(1 / 60.0f);
  EXPECT_EQ(h.app->renderer().drawCount(), drawn + 1);
}

/*
 * Runs a whole App without a window and checks that input, canvas, clock and renderer work
 * together. Each test builds a HeadlessApp, which writes a one-button scene to disk and loads it.
 * Pointer calls only take effect in the next Tick or Advance, so a test queues them first and then
 * steps the app.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Owns the app and the folder it reads from. The button is centred at (0, 300) and is 200 by 100,
// so it covers y 250 to 350 on the canvas.
struct HeadlessApp {
  // ctest runs each test in its own process, side by side (and other build folders
  // may run the same tests): one folder per process.
  fs::path root = fs::path(testing::TempDir()) / ("app_input_test_" + std::to_string(getpid()));
  std::unique_ptr<App> app;
  explicit HeadlessApp(int w, int h) {
    // The folders must exist first, since an ofstream does not create them. The stream is a
    // temporary, so the file is closed before LoadScene reads it.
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
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(app->Init());
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    EXPECT_TRUE(app->LoadScene("scenes/tap.json", registry));
  }
  ~HeadlessApp() {
    // Members are destroyed only after this body, so without the reset the app would outlive its
    // folder.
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
  // The canvas centre lies below the button's y range, so this tap must leave the count at 1. Both
  // edges are handled in a single tick.
  h.app->input().PointerDown(canvas->CanvasToScreen({0, 0}));
  h.app->input().PointerUp(canvas->CanvasToScreen({0, 0}));
  h.app->Tick(1 / 60.0f);
  EXPECT_EQ(clicks, 1);
}

TEST(App, ATickDrawsOnlyWhenSomethingChanged) {
  HeadlessApp h(75, 133);
  h.app->Tick(1 / 60.0f);
  // The first tick draws the freshly loaded scene; later counts are compared with this one.
  uint64_t drawn = h.app->renderer().drawCount();
  EXPECT_GE(drawn, 1u);
  h.app->Advance(1);
  EXPECT_EQ(h.app->renderer().drawCount(), drawn);
  h.app->scene().FindPath("Canvas/Btn")->rect().SetAnchoredPosition({0, 0});
  h.app->Tick(1 / 60.0f);
  EXPECT_EQ(h.app->renderer().drawCount(), drawn + 1);
}

namespace {
// Both references are kept in the suspended routine, so the app and the variable must live until
// it resumes.
Routine NoteTimeAfter(App& app, float seconds, double& at) {
  co_await WaitSeconds{seconds};
  at = app.clock().timePrecise();
}
}  // namespace

// A delay asked for while a frame is handled (here by a click) counts from that
// frame's time, for delayed calls and routines alike.
TEST(App, DelaysAskedForDuringAFrameCountFromThatFrame) {
  HeadlessApp h(750, 1334);
  double clickedAt = -1, calledAt = -1, resumedAt = -1;
  App& app = *h.app;
  h.app->scene().FindPath("Canvas/Btn")->GetComponent<Button>()->AddOnClick([&] {
    clickedAt = app.clock().timePrecise();
    app.Invoke(nullptr, 0.5f, [&] { calledAt = app.clock().timePrecise(); });
    app.StartRoutine(nullptr, NoteTimeAfter(app, 0.5f, resumedAt));
  });
  // Moves the clock off zero, so a delay wrongly counted from the start would show.
  h.app->Advance(1);
  Vec2 onButton = Input::FindCanvas(h.app->scene())->CanvasToScreen({0, 300});
  h.app->input().PointerDown(onButton);
  h.app->Tick(1 / 60.0f);
  h.app->input().PointerUp(onButton);
  // The release is handled within this call, which then runs on past the 0.5 s delays.
  h.app->Advance(1);
  // Still -1 if the click never came, and then the differences below would mean nothing.
  ASSERT_GE(clickedAt, 0);
  // The 1 ms tolerance is well under a 1/60 s tick (about 16.7 ms), so a start taken one such tick
  // off fails.
  EXPECT_NEAR(calledAt - clickedAt, 0.5, 1e-3);
  EXPECT_NEAR(resumedAt - clickedAt, 0.5, 1e-3);
}

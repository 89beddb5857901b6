// The game's window on SDL's dummy video driver (ctest names it in
// SDL_VIDEODRIVER): a 1024x768 display without a window manager.
#include "engine/app/DesktopWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/App.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using eng::DesktopWindow;
using eng::WindowBox;

// Runs a whole App with a window and feeds it through SDL's event queue. The App is destroyed with
// this object, so tests that check what a closed window left behind put it in an inner scope.
struct WindowedApp {
  std::unique_ptr<eng::App> app;
  // With `fit` on, w and h do not decide the opening size: the first test gets a window 736 high,
  // not 960.
  explicit WindowedApp(const std::string& dataDir, bool fit = true, int w = 540, int h = 960) {
    eng::AppConfig config;
    config.assetsDir = JIKENBO_ASSETS;
    config.dataDir = dataDir;
    config.fitWindow = fit;
    config.windowWidth = w;
    config.windowHeight = h;
    app = std::make_unique<eng::App>(config);
    // gtest's ASSERT macros return from the function and cannot be used in a constructor, so a
    // failed Init is reported but the test carries on.
    EXPECT_TRUE(app->Init());
  }
  SDL_Window* window() { return app->renderer().window(); }
  WindowBox Box() {
    WindowBox b;
    SDL_GetWindowPosition(window(), &b.x, &b.y);
    SDL_GetWindowSize(window(), &b.w, &b.h);
    return b;
  }
  // The modifier travels in the event itself, since SDL_PushEvent does not change SDL's own
  // keyboard state. The poll handles the key before this returns, so callers can check the result
  // right away.
  void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window());
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    app->PollEvents(true);
  }
};

// Opens the file with a store of its own, so it shows what was written to disk, not what a running
// App still holds in memory.
WindowBox Remembered(const std::string& prefsPath) {
  eng::PreferenceStore prefs(prefsPath);
  return {prefs.GetInt(DesktopWindow::kXKey), prefs.GetInt(DesktopWindow::kYKey),
          prefs.GetInt(DesktopWindow::kWidthKey), prefs.GetInt(DesktopWindow::kHeightKey)};
}

TEST(DesktopWindow, TheFirstWindowFitsTheScreenAndItsBoxIsRememberedForTheNextLaunch) {
  QuietLogCapture log;
  TempDir data;
  WindowBox first;
  {
    WindowedApp a(data.path.string());
    first = a.Box();
    EXPECT_EQ(first.h, 768 - 32) << "the 768-point display, less a title bar while the frame is unknown";
    // 9:16 in whole numbers, where the + 8 rounds to the nearest: (736 * 9 + 8) / 16 = 414.
    EXPECT_EQ(first.w, (first.h * 9 + 8) / 16);
    SDL_SetWindowPosition(a.window(), 20, 30);
    SDL_SetWindowSize(a.window(), 360, 640);
    // Lets the App take in the move and resize events before the scope closes it.
    a.app->PollEvents(true);
  }
  EXPECT_EQ(Remembered(data / "prefs.json"), (WindowBox{20, 30, 360, 640}));
  WindowedApp again(data.path.string());
  EXPECT_EQ(again.Box(), (WindowBox{20, 30, 360, 640})) << log.All();
}

TEST(DesktopWindow, ARememberedBoxThatFitsNoDisplayIsIgnored) {
  QuietLogCapture log;
  TempDir data;
  {
    // This store is flushed and gone before the App starts, so the App finds the box on disk. The
    // width of 540 would fit the 1024-wide display; the height of 960 is what rules the box out.
    eng::PreferenceStore prefs(data / "prefs.json");
    prefs.SetInt(DesktopWindow::kXKey, 0);
    prefs.SetInt(DesktopWindow::kYKey, 0);
    prefs.SetInt(DesktopWindow::kWidthKey, 540);
    prefs.SetInt(DesktopWindow::kHeightKey, 960);  // from a taller screen
    prefs.SetInt("other_key", 7);
    ASSERT_TRUE(prefs.Flush());
  }
  WindowedApp a(data.path.string());
  EXPECT_EQ(a.Box().h, 768 - 32) << "fitted to this display instead";
  EXPECT_TRUE(log.Has("fits no display")) << log.All();
  // Shutdown writes the fitted box over the one that was refused, so the next start does not meet
  // it again.
  a.app->Shutdown();
  EXPECT_EQ(Remembered(data / "prefs.json").h, 768 - 32);
  EXPECT_EQ(eng::PreferenceStore(data / "prefs.json").GetInt("other_key"), 7) << "the other keys stay";
}

TEST(DesktopWindow, ASizeAskedForWinsAndIsNotRemembered) {
  QuietLogCapture log;
  TempDir data;
  {
    // With `fit` off the window opens at exactly the size given. Closing it must leave no width
    // key, or a one-off size would shape later fitted starts.
    WindowedApp a(data.path.string(), false, 300, 500);
    EXPECT_EQ(a.Box().w, 300);
    EXPECT_EQ(a.Box().h, 500);
  }
  EXPECT_FALSE(eng::PreferenceStore(data / "prefs.json").HasKey(DesktopWindow::kWidthKey));
}

TEST(DesktopWindow, F11AndAltEnterToggleFullScreenAndEscapeOnlyLeavesIt) {
  QuietLogCapture log;
  TempDir data;
  WindowedApp a(data.path.string());
  eng::Renderer& r = a.app->renderer();
  // Taken before any toggle, as the box that has to be remembered even though the App shuts down
  // in full screen.
  WindowBox windowed = a.Box();
  a.Key(SDLK_ESCAPE);
  EXPECT_FALSE(r.fullscreen()) << "Escape in the window does nothing";
  EXPECT_FALSE(a.app->quitRequested());
  a.Key(SDLK_F11);
  EXPECT_TRUE(r.fullscreen());
  a.app->Shutdown();  // closed in full screen
  EXPECT_EQ(Remembered(data / "prefs.json"), windowed) << "the box outside full screen is remembered";
  // The toggles from here on use the same App after its Shutdown, so they rely on its window and
  // event polling still working then.
  a.Key(SDLK_F11);
  EXPECT_FALSE(r.fullscreen());
  a.Key(SDLK_RETURN, KMOD_LALT);
  EXPECT_TRUE(r.fullscreen());
  a.Key(SDLK_RETURN);
  EXPECT_TRUE(r.fullscreen()) << "Enter alone is no toggle";
  a.Key(SDLK_ESCAPE);
  EXPECT_FALSE(r.fullscreen());
  // The keypad's Enter and the right Alt count just like the main Enter and the left Alt.
  a.Key(SDLK_KP_ENTER, KMOD_RALT);
  EXPECT_TRUE(r.fullscreen());
}

TEST(DesktopWindow, ClosingTheWindowIsAQuitFromOutside) {
  QuietLogCapture log;
  TempDir data;
  WindowedApp a(data.path.string());
  // SDL_QUIT is what SDL sends when the last window is closed or the system asks the program to
  // end. It sets both flags, so code can tell such a quit from one the game asked for.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  a.app->PollEvents(false);
  EXPECT_TRUE(a.app->quitRequested());
  EXPECT_TRUE(a.app->quitFromOutside());
}

}  // namespace

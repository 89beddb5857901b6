// engine/app: the desktop side of the game's window. It keeps SDL video running
// while it lives, picks the box the window opens in (the one the preferences
// remember when it still fits a display, else as large as fits the screen, or
// the size asked for), toggles full screen on F11 and Alt+Enter (Escape leaves
// it) and writes the window's box back to the preferences at the end.
#pragma once
#include <cstdint>

#include "engine/app/WindowPlacement.h"

struct SDL_Window;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace eng {

class PreferenceStore;
class Renderer;

class DesktopWindow {
 public:
  static constexpr const char* kWidthKey = "window_width";
  static constexpr const char* kHeightKey = "window_height";
  static constexpr const char* kXKey = "window_x";
  static constexpr const char* kYKey = "window_y";

  DesktopWindow() = default;
  ~DesktopWindow();  // quits SDL video if Start started it
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Starts SDL video. False when it cannot start or SDL found no display.
  bool Start();
  // Start failed because there is no display to show a window on.
  bool noDisplay() const { return _noDisplay; }

  // The box to open in. fit: the remembered box when it still fits a display,
  // else the largest portrait that fits the first display (at most width x height).
  // Otherwise width x height, centred on the first display.
  WindowBox PlanBox(const PreferenceStore& prefs, int width, int height, bool fit);
  // Once the window shows, its frame becomes known: places it again (a fitted first
  // window is fitted again to the real frame). Settle starts the watch without
  // waiting; WatchFrame, called on each pass of the loop, ends it when the frame
  // is known or after a short while.
  void Settle(SDL_Window* window);
  void WatchFrame(SDL_Window* window);

  // F11 and Alt+Enter toggle full screen, Escape leaves it. True when the key was one of them.
  bool HandleKey(Renderer& renderer, const SDL_KeyboardEvent& key);
  // Keeps the last box the window had outside full screen and maximisation.
  void OnWindowEvent(SDL_Window* window, const SDL_WindowEvent& event);
  // Writes the window's box (outside full screen) to the preferences.
  void Remember(SDL_Window* window, PreferenceStore& prefs);

 private:
  void TrackBox(SDL_Window* window);

  bool _videoStarted = false;
  bool _noDisplay = false;
  bool _fitted = false;  // the box came from fitting, not from the preferences or a size asked for
  int _preferredWidth = 0, _preferredHeight = 0;
  FrameInsets _plannedFrame;
  bool _settling = false;
  uint32_t _settleStart = 0;  // SDL ticks
  WindowBox _box;
};

}  // namespace eng

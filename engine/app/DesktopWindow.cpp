/*
 * Chooses the box the desktop window opens with, corrects it once the real window frame is known,
 * and saves it for the next start. The caller runs Start, then PlanBox, creates the window with
 * that box, and hands it to Settle; WatchFrame then runs on each pass of the loop until settling
 * ends. All of them share _box: first the plan, later the last normal box seen in window events,
 * which Remember writes to the preferences.
 */
#include "engine/app/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PreferenceStore.h"

namespace eng {
namespace {

// Before the window shows, its frame is not known: a usual title bar is assumed.
constexpr FrameInsets kAssumedFrame{32, 0, 0, 0};
// How long a frame of all zeros counts as not told yet; after that the zeros are taken as the real
// frame.
constexpr int kFrameWaitMs = 300;

// Displays whose bounds cannot be read are left out, so an index here need not be SDL's display
// index. Empty when SDL reports no display.
std::vector<WindowBox> UsableAreas() {
  std::vector<WindowBox> areas;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}

std::string Describe(const WindowBox& b) {
  return std::to_string(b.w) + "x" + std::to_string(b.h) + " at " + std::to_string(b.x) + "," + std::to_string(b.y);
}

}  // namespace

DesktopWindow::~DesktopWindow() {
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::Start() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log(std::string("DesktopWindow: SDL video does not start: ") + SDL_GetError());
    _noDisplay = true;
    return false;
  }
  _videoStarted = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (IsStandInDisplay(driver ? driver : "", requested ? requested : "")) {
    Log(std::string("DesktopWindow: no display; SDL fell back to its ") + driver + " video driver");
    _noDisplay = true;
    return false;
  }
  return true;
}

WindowBox DesktopWindow::PlanBox(const PreferenceStore& prefs, int width, int height, bool fit) {
  _preferredWidth = width;
  _preferredHeight = height;
  std::vector<WindowBox> areas = UsableAreas();
  if (areas.empty()) {
    // The centred marker is no coordinate: WatchFrame and Remember test for it before using the
    // position.
    _box = {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), width, height};
    return _box;
  }
  if (fit) {
    bool remembered = prefs.HasKey(kXKey) && prefs.HasKey(kYKey) && prefs.HasKey(kWidthKey) && prefs.HasKey(kHeightKey);
    WindowBox last{prefs.GetInt(kXKey), prefs.GetInt(kYKey), prefs.GetInt(kWidthKey), prefs.GetInt(kHeightKey)};
    if (auto restored = remembered ? RestorableWindow(last, areas) : std::nullopt) {
      _box = *restored;
      Log("DesktopWindow: the window opens as last time, " + Describe(_box));
      return _box;
    }
    if (remembered) Log("DesktopWindow: the remembered window " + Describe(last) + " fits no display");
    // Only a box fitted here may be resized by WatchFrame; a restored or exact size stays as it
    // is.
    _fitted = true;
    _plannedFrame = kAssumedFrame;
    _box = FitPortraitWindow(areas[0], _plannedFrame, width, height);
    return _box;
  }
  // The size asked for wins; centred, with the title bar kept on the screen.
  const WindowBox& a = areas[0];
  // In a 1920x1040 area at 0,0 a 540x960 window gets x 690 and y 40; at height 1000, y would be 20
  // and is raised to 32 for the title bar.
  _box = {std::max(a.x + (a.w - width) / 2, a.x), std::max(a.y + (a.h - height) / 2, a.y + kAssumedFrame.top), width,
          height};
  return _box;
}

void DesktopWindow::Settle(SDL_Window* window) {
  _settleStart = SDL_GetTicks();
  _settling = true;
  WatchFrame(window);
}

void DesktopWindow::WatchFrame(SDL_Window* window) {
  if (!_settling) return;
  // An X window manager tells the frame a moment after the window maps: look for it
  // on each pass of the loop for a little while (the first frames show meanwhile),
  // not at all where SDL cannot tell frames.
  FrameInsets frame;
  bool known = SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0;
  bool waited = SDL_GetTicks() - _settleStart >= Uint32(kFrameWaitMs);
  if (known && frame == FrameInsets{} && !waited) return;
  // Cleared before the correction, so one Settle leads to one correction at most.
  _settling = false;
  if (_fitted && known && frame != _plannedFrame) {
    SDL_Rect r{};
    // SDL gives a negative index on failure; the first display is used then.
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &r) == 0) {
      _box = FitPortraitWindow({r.x, r.y, r.w, r.h}, frame, _preferredWidth, _preferredHeight);
      SDL_SetWindowSize(window, _box.w, _box.h);
    }
  }
  if (_box.x != int(SDL_WINDOWPOS_CENTERED)) SDL_SetWindowPosition(window, _box.x, _box.y);
  Log("DesktopWindow: the window is " + Describe(_box) +
      (known ? ", frame " + std::to_string(frame.top) + "/" + std::to_string(frame.left) + "/" +
                   std::to_string(frame.bottom) + "/" + std::to_string(frame.right)
             : ", frame unknown"));
}

bool DesktopWindow::HandleKey(Renderer& renderer, const SDL_KeyboardEvent& key) {
  SDL_Keycode k = key.keysym.sym;
  bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
    // A held key toggles once, but its repeats still count as handled.
    if (!key.repeat) renderer.SetFullscreen(!renderer.fullscreen());
    return true;
  }
  if (k == SDLK_ESCAPE && renderer.fullscreen()) {
    renderer.SetFullscreen(false);
    return true;
  }
  return false;
}

void DesktopWindow::TrackBox(SDL_Window* window) {
  Uint32 flags = SDL_GetWindowFlags(window);
  // Keeps the last normal box, so leaving the game in full screen does not save the screen's size.
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  WindowBox b;
  SDL_GetWindowPosition(window, &b.x, &b.y);
  SDL_GetWindowSize(window, &b.w, &b.h);
  if (b.w > 0 && b.h > 0) _box = b;
}

void DesktopWindow::OnWindowEvent(SDL_Window* window, const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_MOVED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) TrackBox(window);
}

void DesktopWindow::Remember(SDL_Window* window, PreferenceStore& prefs) {
  TrackBox(window);
  if (_box.w <= 0 || _box.h <= 0 || _box.x == int(SDL_WINDOWPOS_CENTERED)) return;
  // All four keys are written together, since PlanBox restores a box only when it finds every one.
  prefs.SetInt(kXKey, _box.x);
  prefs.SetInt(kYKey, _box.y);
  prefs.SetInt(kWidthKey, _box.w);
  prefs.SetInt(kHeightKey, _box.h);
  Log("DesktopWindow: remembered the window, " + Describe(_box));
}

}  // namespace eng

// engine/platform: the only place that calls the operating system. What the game asks
// of the device, one small class per service:
//   UrlOpener           http(s) addresses to the system browser (SDL_OpenURL, no shell)
//   ShareSheet          share requests, drawn by the game through a presenter
//   LocalNotifications  pending reminders, kept in notifications.json in the data folder
//   Haptics             impacts, counted
//   NativeDialog        the two-button dialog as a model, drawn by the game
//   DisplayRequests     portrait orientation and target frame rate
// and what the engine itself needs of the system, as plain functions and interfaces:
//   Files               whole-file reads, crash-safe writes, appends
//   AssetFiles          packaged files through SDL_RWops (folder, package, bundle, page)
//   Folders             the program's folder, the user's data folder, the environment
//   FontLocator         font files: the system's lookup (fontconfig) and bundled fonts
//   NetworkInterfaces   is there a network at all
//   GraphicsDevices     is there a graphics device for OpenGL at all
//   FatalMessage        the message before the game gives up (no font to draw with)
// Headless, nothing leaves the process: every request is recorded for tests and
// scripts. Nothing here knows the game: no texts, addresses or ids of its own.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/DisplayRequests.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/NativeDialog.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"

namespace eng {

class Platform {
 public:
  static constexpr const char* kNotificationsFile = "notifications.json";

  // dataDir: the data folder ("" keeps notifications in memory only).
  // wallClockBase: Unix seconds at engine time 0 for the shown notification times;
  // when absent it is read from the system clock once, here.
  Platform(bool headless, const std::string& dataDir, std::optional<int64_t> wallClockBase = std::nullopt);

  bool headless() const { return _headless; }
  UrlOpener& urls() { return _urls; }
  ShareSheet& share() { return _share; }
  LocalNotifications& notifications() { return _notifications; }
  Haptics& haptics() { return _haptics; }
  NativeDialog& dialog() { return _dialog; }
  DisplayRequests& display() { return _display; }

 private:
  bool _headless;
  UrlOpener _urls;
  ShareSheet _share;
  LocalNotifications _notifications;
  Haptics _haptics;
  NativeDialog _dialog;
  DisplayRequests _display;
};

}  // namespace eng

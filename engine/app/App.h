// engine/app: the application object that owns the scene and every engine
// service, and runs the frame: input, Update, delayed calls, routines, tweens,
// deferred destroys, then drawing (only when something changed).
// The window runs Tick at 60 fps; headless runs fixed 1/60 s steps of virtual time.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Math.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

union SDL_Event;

namespace eng {

class Scene;
class ComponentRegistry;
class SceneLoader;
class TweenManager;
class Input;
class Renderer;
class Resources;
class AudioService;
class DataFolder;
class PreferenceStore;
class HttpClient;
class HttpTransport;
class Reachability;
class Platform;
class SdkServices;
class GameObject;
class DesktopWindow;

struct AppConfig {
  std::string assetsDir;         // the packaged resources
  std::string dataDir;           // empty: $XDG_DATA_HOME/jikenbo/<build>
  std::string build = "case";    // names the data folder
  bool headless = false;
  int windowWidth = 540, windowHeight = 960;
  // The window opens as the preferences remember it (when it still fits a display)
  // or as large as fits the screen, at most windowWidth x windowHeight, and its box
  // is remembered at the end. Off: exactly windowWidth x windowHeight, centred.
  bool fitWindow = false;
  bool offline = false;          // reachability reports no network
  uint32_t seed = 0;             // 0: from the machine
  bool realtimeScript = false;   // a script in a window runs in real time
  std::string font;              // a font family or file; empty: the default family
};

class App {
 public:
  explicit App(AppConfig config);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The app of this thread's running game (managers find their scene through it).
  static App* Current();

  // Opens the window or the headless target and starts the services.
  bool Init();
  // Init found no display for the window (SDL would only draw off screen).
  bool noDisplay() const { return _noDisplay; }
  // Init found no Japanese font for the window (the player has been told).
  bool noFont() const { return _noFont; }
  // Loads a scene file (relative to the assets folder) and wakes it.
  bool LoadScene(const std::string& file, const ComponentRegistry& registry);
  // One frame of dt seconds.
  void Tick(float dt);
  // Advances `seconds` of virtual time in fixed 1/60 s steps.
  void Advance(float seconds);
  // The window loop until quit (60 fps, sleeping while nothing changes).
  void Run();
  // Handles the window's pending events without waiting. Not interactive (a
  // script in a window): only its close, keys and redraws; the pointer and focus
  // changes are the player's.
  void PollEvents(bool interactive);
  // One pass of that loop: the window's events, then a tick when a frame is due.
  // `wait` sleeps until something is due (the desktop loop); the browser calls it on
  // every animation frame without waiting.
  void RunOnce(bool wait);
  // The application goes to the background (true) or comes back (false).
  void Pause(bool paused);
  bool paused() const { return _paused; }
  void RequestQuit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }
  // The quit came from outside: the window was closed or the process told to stop.
  bool quitFromOutside() const { return _quitFromOutside; }
  // Ends the scene as closing the window would (OnDestroy everywhere: saves).
  void Shutdown();

  // Schedules `fn` after `delay` seconds, dropped when `owner` is destroyed.
  Scheduler::Id Invoke(const GameObject* owner, float delay, std::function<void()> fn);
  void StartRoutine(const GameObject* owner, Routine routine);

  const AppConfig& config() const { return _config; }
  Scene& scene() { return *_scene; }
  Clock& clock() { return _clock; }
  Scheduler& scheduler() { return _scheduler; }
  RoutineRunner& routines() { return _routines; }
  TweenManager& tweens() { return *_tweens; }
  Input& input() { return *_input; }
  Renderer& renderer() { return *_renderer; }
  Resources& resources() { return *_resources; }
  // Null before Init (or when no renderer could be opened); the resources exist
  // from construction.
  Renderer* rendererIfAny() const { return _renderer.get(); }
  Resources* resourcesIfAny() const { return _resources.get(); }
  AudioService& audio() { return *_audio; }
  DataFolder& dataFolder() { return *_dataFolder; }
  PreferenceStore& prefs() { return *_prefs; }
  HttpClient& http() { return *_http; }
  Reachability& reachability() { return *_reachability; }
  Platform& platform() { return *_platform; }
  // The desktop stand-ins for the ad, analytics and attribution services.
  SdkServices& sdk() { return *_sdk; }
  std::mt19937& random() { return _random; }
  // Replaces the HTTP transport (tests: a fake with answers in virtual time).
  void SetHttpTransport(std::unique_ptr<HttpTransport> transport);
  // Called after each Tick (the script runner watches state here).
  void SetAfterTick(std::function<void()> fn) { _afterTick = std::move(fn); }

 private:
  void OnObjectDestroyed(GameObject& obj);
  void MakeSdk();
  void Draw();
  std::unique_ptr<Renderer> OpenDesktopWindow();
  void HandleEvent(const SDL_Event& e, bool interactive);
  void HandleWindowEvent(const SDL_Event& e, bool interactive);
  void LogFirstFrame();
  bool KeepsPicturesAgain() const;

  AppConfig _config;
  // Before the renderer, so SDL video outlives the window.
  std::unique_ptr<DesktopWindow> _desktop;
  std::unique_ptr<Scene> _scene;
  Clock _clock;
  Scheduler _scheduler;
  RoutineRunner _routines;
  std::unique_ptr<TweenManager> _tweens;
  std::unique_ptr<Input> _input;
  std::unique_ptr<Renderer> _renderer;
  std::unique_ptr<Resources> _resources;
  std::unique_ptr<AudioService> _audio;
  std::unique_ptr<DataFolder> _dataFolder;
  std::unique_ptr<PreferenceStore> _prefs;
  std::unique_ptr<HttpClient> _http;
  std::unique_ptr<Reachability> _reachability;
  std::unique_ptr<Platform> _platform;
  std::unique_ptr<SdkServices> _sdk;
  std::unique_ptr<SceneLoader> _loader;
  std::mt19937 _random;
  std::function<void()> _afterTick;
  // Where the first frame's time went (ms): the window and renderer, the font, the scene.
  struct StartupTimes {
    uint64_t start = 0;  // the App made (performance counter)
    double window = 0, font = 0, scene = 0;
    bool logged = false;
    // The output size the first frame's pictures were kept at. A fitted first window
    // gets its final size a moment after it shows (once its frame is known), and the
    // next start opens at the size it was left at: the first frame drawn at another
    // size keeps them again, once.
    Vec2 keptOutput;
    bool keepingAgain = false;  // until the pictures at that size are exact
    bool keptAgain = false;
    int keepFramesLeft = 10;    // or this many frames have been drawn
    float keptScale = 0;        // the canvas scale of the first frame
  } _startup;
  uint64_t _loopLast = 0;  // the window loop's last tick (performance counter)
  bool _loopBusy = true;    // something moved on the last tick: tick every frame
  double _clockLead = 0;    // game seconds a tap's tick ran ahead, given back after
  bool _paused = false;
  bool _quitRequested = false;
  bool _quitFromOutside = false;
  bool _noDisplay = false;
  bool _noFont = false;
  bool _shutDown = false;
  App* _previousCurrent = nullptr;
};

}  // namespace eng

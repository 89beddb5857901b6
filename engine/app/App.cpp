#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/app/DesktopWindow.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransport.h"
#include "engine/net/Reachability.h"
#include "engine/platform/FatalMessage.h"
#include "engine/platform/Files.h"
#include "engine/platform/GraphicsDevices.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowIcon.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {
thread_local App* g_current = nullptr;

constexpr const char* kPrefsFile = "prefs.json";
constexpr const char* kBundledFontFolder = "fonts";
#ifndef __EMSCRIPTEN__
// The first frame's pictures as rasters, so the next start shows them at once.
constexpr const char* kKeptRasterFolder = "first_frame";
// Names the CPU-drawn OpenGL found at a start: the next ones draw in software at once.
constexpr const char* kCpuGlFile = "cpu_gl.txt";
#endif
constexpr const char* kNoFontMessage =
    "no Japanese font was found, so no text could be drawn: install the IPAexGothic font "
    "(Debian and Ubuntu: sudo apt install fonts-ipaexfont-gothic)";
// A still window wakes this often (and never lets game time jump further): delayed
// calls and Update polling stay on time while costing next to nothing.
constexpr float kIdleStep = 0.25f;

// Workers that rasterise a frame's pictures side by side, leaving a core to the game.
int PrepareThreads() {
#ifdef __EMSCRIPTEN__
  return 0;
#else
  return int(std::clamp(std::thread::hardware_concurrency(), 2u, 4u)) - 1;
#endif
}

// A large picture is rasterised in strips, one per core (the page has one thread).
int RasterStrips() {
#ifdef __EMSCRIPTEN__
  return 1;
#else
  return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
#endif
}

double MsSince(uint64_t counter) {
  return double(SDL_GetPerformanceCounter() - counter) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

// SDL gives window points with the origin at the top-left; input wants output
// pixels with the origin at the bottom-left.
Vec2 WindowToScreen(Renderer& renderer, int x, int y) {
  Vec2 ppp = renderer.PixelsPerPoint();
  Vec2 out = renderer.OutputSize();
  return {float(x) * ppp.x, out.y - float(y) * ppp.y};
}

}  // namespace

App* App::Current() { return g_current; }

void App::MakeSdk() {
  SdkHost host;
  host.scheduler = &_scheduler;
  host.scene = [this] { return _scene.get(); };
  host.online = [this] { return _reachability->IsReachable(); };
  std::string simulation = _resources->ReadText("settings/AdSimulation.json").value_or("");
  _sdk = std::make_unique<SdkServices>(uint32_t(_random()), _dataFolder->Root(), simulation, host);
}

App::App(AppConfig config)
    : _config(std::move(config)),
      _scene(std::make_unique<Scene>()),
      _tweens(std::make_unique<TweenManager>()),
      _input(std::make_unique<Input>()),
      _resources(std::make_unique<Resources>(_config.assetsDir)) {
  _startup.start = SDL_GetPerformanceCounter();
  _previousCurrent = g_current;
  g_current = this;
  _random.seed(_config.seed ? _config.seed : std::random_device{}());
  _tweens->SetSeed(uint32_t(_random()));
  _scene->SetApp(this);
  _scene->AddDestroyListener([this](GameObject& obj) { OnObjectDestroyed(obj); });
}

App::~App() {
  Shutdown();
  if (g_current == this) g_current = _previousCurrent;
}

bool App::Init() {
  if (_renderer) return true;
  _dataFolder = std::make_unique<DataFolder>(_config.build, _config.dataDir);
  _dataFolder->Ensure();
  std::string prefsPath = _dataFolder->Path(kPrefsFile);
  _prefs = prefsPath.empty() ? std::make_unique<PreferenceStore>() : std::make_unique<PreferenceStore>(prefsPath);
  _audio = std::make_unique<AudioService>(_config.assetsDir + "/sounds", _config.headless);
  if (!_http) _http = std::make_unique<HttpClient>();
  _reachability = std::make_unique<Reachability>();
  _reachability->SetForcedOffline(_config.offline);
  _platform = std::make_unique<Platform>(_config.headless, _dataFolder->Root());
  MakeSdk();

  uint64_t phase = SDL_GetPerformanceCounter();
  _renderer = _config.headless ? Renderer::OpenHeadless(_config.windowWidth, _config.windowHeight) : OpenDesktopWindow();
  _startup.window = MsSince(phase);
  if (!_renderer) {
    if (_noDisplay) Log("App: no display for the window");
    else LogError(_config.headless ? "App: cannot draw headless" : "App: cannot open the window");
    return false;
  }
  phase = SDL_GetPerformanceCounter();
  _renderer->fonts().SetBundledFontFolder(_config.assetsDir + "/" + kBundledFontFolder);
  if (!_config.font.empty()) _renderer->fonts().SetFont(_config.font);
  // Headless runs go on without a font (tests of layout estimate widths); a player
  // would only see pictures with every text missing.
  if (!_config.headless && !_renderer->fonts().HasFont()) {
    ShowFatalMessage("jikenbo", std::string(kNoFontMessage) + " (or put a .ttf file into " + _config.assetsDir + "/" +
                     kBundledFontFolder + ")", _renderer->window());
    _noFont = true;
    _renderer.reset();
    return false;
  }
  _startup.font = MsSince(phase);
  SetWindowIcon(_renderer->window(), _config.assetsDir);
#ifndef __EMSCRIPTEN__
  if (!_config.headless) {
    // Path makes the folders of a name inside one.
    std::string inside = _dataFolder->Path(std::string(kKeptRasterFolder) + "/raster");
    _resources->SetKeptRasterFolder(inside.empty() ? inside : inside.substr(0, inside.rfind('/')));
  }
#endif
  _resources->SetRenderer(_renderer->sdl());
  // A window keeps the memory a player's machine gives it; headless runs (scripts,
  // tests) keep more rasters and go faster.
  if (!_config.headless) _resources->SetByteBudget(Resources::ScreensBudget(_renderer->OutputSize()));
  _resources->SetPrepareThreads(PrepareThreads(), RasterStrips());
  _renderer->SetResources(_resources.get());
  _renderer->SetScene(_scene.get());
  _renderer->SyncCanvas(*_scene);
  return true;
}

std::unique_ptr<Renderer> App::OpenDesktopWindow() {
  _desktop = std::make_unique<DesktopWindow>();
  if (!_desktop->Start()) {
    _noDisplay = _desktop->noDisplay();
    return nullptr;
  }
  WindowBox box = _desktop->PlanBox(*_prefs, _config.windowWidth, _config.windowHeight, _config.fitWindow);
#ifdef __EMSCRIPTEN__
  auto renderer = Renderer::OpenWindow(box.w, box.h, Renderer::kWindowTitle, std::pair{box.x, box.y});
#else
  // Trying OpenGL costs about 100 ms where it draws on the CPU: with no graphics
  // device at all, or found once (remove the file to try again), the software
  // renderer is taken at once.
  std::string cpuGlFile = _dataFolder->Path(kCpuGlFile);
  bool knownCpuGl = !MayHaveGraphicsDevice() || (!cpuGlFile.empty() && ReadFile(cpuGlFile).has_value());
  auto renderer = Renderer::OpenWindow(box.w, box.h, Renderer::kWindowTitle, std::pair{box.x, box.y}, knownCpuGl);
  if (renderer && !renderer->replacedCpuGl().empty() && !cpuGlFile.empty())
    WriteFileAtomic(cpuGlFile, renderer->replacedCpuGl() + "\n");
#endif
  if (renderer) _desktop->Settle(renderer->window());
  return renderer;
}

bool App::LoadScene(const std::string& file, const ComponentRegistry& registry) {
  uint64_t phase = SDL_GetPerformanceCounter();
  _loader = std::make_unique<SceneLoader>(registry, _config.assetsDir);
  if (!_loader->Load(file, *_scene)) return false;
  _scene->SetInstantiator([this](const std::string& prefab, GameObject* parent) {
    return _loader->Instantiate(prefab, *parent);
  });
  // Before Begin, so Awake already sees the window's canvas size.
  if (_renderer) _renderer->SyncCanvas(*_scene);
  _scene->Begin();
  if (_renderer) _renderer->ForceRedraw();
  _startup.scene += MsSince(phase);
  return true;
}

void App::OnObjectDestroyed(GameObject& obj) {
  _scheduler.CancelOwner(&obj);
  _routines.StopOwner(&obj);
  _tweens->KillOwner(&obj);
}

Scheduler::Id App::Invoke(const GameObject* owner, float delay, std::function<void()> fn) {
  return _scheduler.Schedule(owner, delay, std::move(fn));
}

void App::StartRoutine(const GameObject* owner, Routine routine) { _routines.Start(owner, std::move(routine)); }

void App::Tick(float dt) {
  _clock.Advance(dt);
  if (_audio) _audio->Update();
  double now = _clock.timePrecise();
  // Delays asked for by input handlers and Update count from this frame's time.
  _scheduler.SetNow(now);
  _routines.SetNow(now);
  if (_renderer) _renderer->SyncCanvas(*_scene);
  _input->Dispatch(*_scene);
  if (_http) _http->Poll(dt);
  _scene->Update();
  _scheduler.RunDue(now);
  _routines.Update(now);
  _tweens->Update(dt);
  _scene->EndFrame();
  Draw();
  if (_afterTick) _afterTick();
}

void App::Advance(float seconds) {
  int steps = int(seconds / Clock::kFixedStep + 0.5f);
  for (int i = 0; i < steps && !_quitRequested; ++i) Tick(Clock::kFixedStep);
}

void App::Run() {
  if (!_renderer) {
    LogError("App: Run needs Init first");
    return;
  }
  while (!_quitRequested) RunOnce(true);
}

void App::RunOnce(bool wait) {
  if (!_renderer) return;
  const double freq = double(SDL_GetPerformanceFrequency());
  if (_loopLast == 0) _loopLast = SDL_GetPerformanceCounter();
  auto since = [&] { return double(SDL_GetPerformanceCounter() - _loopLast) / freq; };
  // Something moves: tick every 60 fps frame. Still: sleep until the next delayed
  // call, at most kIdleStep; a pointer move is handled on the next frame. A press
  // or a release is handled at once, so the frame that answers a tap is the next
  // one presented, not one a frame later.
  auto target = [&] {
    if (_input->hasQueuedPress()) return 0.0;
    double t = _loopBusy || _input->hasQueuedEvents() ? Clock::kFixedStep : kIdleStep;
    if (double due = _scheduler.NextDueIn(); due >= 0) t = std::min(t, std::max(due, double(Clock::kFixedStep)));
    return t;
  };
  double left = target() - since();
  SDL_Event e;
  if (_desktop) _desktop->WatchFrame(_renderer->window());
  if (wait && left > 0 ? SDL_WaitEventTimeout(&e, int(std::ceil(left * 1000))) : SDL_PollEvent(&e)) {
    HandleEvent(e, true);
    PollEvents(true);
  }
  // Animation frames come at the display's pace, a little early or late: a frame
  // that is nearly due counts as due.
  double slack = wait ? 0.0005 : 0.004;
  if (since() < target() - slack && !_quitRequested) return;
  double dt = std::min(since(), double(kIdleStep));
  if (_input->hasQueuedPress()) {
    // The frame that answers a tap is seen a frame from now: what the press starts
    // (a button shrinking) is shown as it will stand then, not a hair from where it
    // was. The ticks after give the time back.
    double lead = std::max(0.0, double(Clock::kFixedStep) - dt);
    dt += lead, _clockLead += lead;
  } else {
    double back = std::min(_clockLead, dt / 2);
    dt -= back, _clockLead -= back;
  }
  _loopLast = SDL_GetPerformanceCounter();
  uint64_t drawsBefore = _renderer->drawCount();
  Tick(float(dt));
  bool drew = _renderer->drawCount() != drawsBefore;
  _loopBusy = drew || _renderer->refinePending() || _input->GetMouseButton() || _tweens->AnyActive() ||
              _routines.count() > 0;
}

void App::PollEvents(bool interactive) {
  if (!_renderer || _renderer->headless()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, interactive);
  if (_desktop) _desktop->WatchFrame(_renderer->window());
}

void App::HandleEvent(const SDL_Event& e, bool interactive) {
  Renderer& r = *_renderer;
  switch (e.type) {
    case SDL_QUIT:  // the window's close, and SIGINT or SIGTERM
      _quitFromOutside = true;
      RequestQuit();
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e, interactive);
      return;
    case SDL_KEYDOWN:
      if (_desktop) _desktop->HandleKey(r, e.key);
      return;
    default:
      break;
  }
  if (!interactive) return;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      _input->PointerMove(WindowToScreen(r, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) _input->PointerDown(WindowToScreen(r, e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) _input->PointerUp(WindowToScreen(r, e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      float steps = float(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      _input->PointerScroll(WindowToScreen(r, x, y), steps);
      break;
    }
    default:
      break;
  }
}

void App::HandleWindowEvent(const SDL_Event& e, bool interactive) {
  if (_desktop) _desktop->OnWindowEvent(_renderer->window(), e.window);
  switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      _renderer->ForceRedraw();
      if (_resources) _resources->SetByteBudget(Resources::ScreensBudget(_renderer->OutputSize()));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      if (interactive) Pause(true);  // a script pauses only when it says so
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      if (interactive) Pause(false);
      _renderer->ForceRedraw();
      break;
    default:
      break;
  }
}

void App::Pause(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  _scene->SendApplicationPause(paused);
  // Going to the background may be the last chance to write anything.
  if (paused && _prefs) _prefs->Flush();
}

void App::Shutdown() {
  if (_shutDown) return;
  _shutDown = true;
  _scene->Shutdown();
  _routines.StopAll();
  _tweens->KillAll();
  if (_desktop && _config.fitWindow && _renderer && _prefs) _desktop->Remember(_renderer->window(), *_prefs);
  if (_prefs) _prefs->Flush();
}

void App::SetHttpTransport(std::unique_ptr<HttpTransport> transport) {
  _http = std::make_unique<HttpClient>(std::move(transport));
}

void App::Draw() {
  if (!_renderer) return;
  _resources->BeginFrame();
  bool first = !_startup.logged && !_renderer->headless();
  bool keep = first || KeepsPicturesAgain();
  _resources->KeepRasters(keep, first);  // later, what is kept is at another size
  bool drew = _renderer->DrawIfNeeded(*_scene);
  _resources->KeepRasters(false);
  if (!drew || !keep) return;
  if (first) LogFirstFrame();
  _startup.keptOutput = _renderer->OutputSize();
  Canvas* canvas = _renderer->SyncCanvas(*_scene);
  float scale = canvas ? canvas->scale() : 0;
  if (first) _startup.keptScale = scale;
  // A frame at a new size draws stand-ins while the exact pictures come a frame
  // later: those are the ones kept, with the first frame's others (gone by now) scaled.
  bool atRest = first || !_renderer->refinePending() || --_startup.keepFramesLeft <= 0;
  if (!first) _startup.keepingAgain = !atRest;
  if (!first && atRest) {
    _startup.keptAgain = true;
    if (_startup.keptScale > 0) _resources->KeepFirstPicturesScaled(scale / _startup.keptScale);
  }
  if (atRest) _resources->WriteKeptRasters();  // once the frame shows: the next start is quicker
  // The sound card is probed on a worker once the first frame shows (without one,
  // that takes up to 100 ms); what plays meanwhile starts when it opens.
  if (first) _audio->StartOpening();
}

// Only a fitted window opens at the size it was left at; full screen is not remembered.
bool App::KeepsPicturesAgain() const {
  if (!_startup.logged || _startup.keptAgain || !_config.fitWindow || _renderer->fullscreen()) return false;
  return _startup.keepingAgain || !(_renderer->OutputSize() == _startup.keptOutput);
}

void App::LogFirstFrame() {
  _startup.logged = true;
  auto ms = [](double v) { return std::to_string(int(std::lround(v))); };
  Log("App: first frame on screen " + ms(MsSince(_startup.start)) + " ms after start (window and renderer " +
      ms(_startup.window) + " ms, font " + ms(_startup.font) + " ms, scene " + ms(_startup.scene) + " ms, pictures " +
      ms(_resources->rasterSeconds() * 1000) + " ms in " + std::to_string(_resources->loadCount()) + ", " +
      std::to_string(_resources->keptReadCount()) + " of them kept from the last start)");
}

}  // namespace eng

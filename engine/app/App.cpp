#include "engine/app/App.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"

namespace eng {
namespace {
thread_local App* g_current = nullptr;
}

App* App::Current() { return g_current; }

App::App(AppConfig config) : _config(std::move(config)), _scene(std::make_unique<Scene>()) {
  _previousCurrent = g_current;
  g_current = this;
  _random.seed(_config.seed ? _config.seed : std::random_device{}());
  _scene->SetApp(this);
  _scene->AddDestroyListener([this](GameObject& obj) { OnObjectDestroyed(obj); });
}

App::~App() {
  Shutdown();
  if (g_current == this) g_current = _previousCurrent;
}

bool App::Init() { return true; }

bool App::LoadScene(const std::string& file, const ComponentRegistry& registry) {
  _loader = std::make_unique<SceneLoader>(registry, _config.assetsDir);
  if (!_loader->Load(file, *_scene)) return false;
  _scene->SetInstantiator([this](const std::string& prefab, GameObject* parent) {
    return _loader->Instantiate(prefab, *parent);
  });
  _scene->Begin();
  return true;
}

void App::OnObjectDestroyed(GameObject& obj) {
  _scheduler.CancelOwner(&obj);
  _routines.StopOwner(&obj);
}

Scheduler::Id App::Invoke(const GameObject* owner, float delay, std::function<void()> fn) {
  return _scheduler.Schedule(owner, delay, std::move(fn));
}

void App::StartRoutine(const GameObject* owner, Routine routine) { _routines.Start(owner, std::move(routine)); }

void App::Tick(float dt) {
  _clock.Advance(dt);
  double now = _clock.timePrecise();
  _scene->Update();
  _scheduler.RunDue(now);
  _routines.Update(now);
  _scene->EndFrame();
  if (_afterTick) _afterTick();
}

void App::Advance(float seconds) {
  int steps = int(seconds / Clock::kFixedStep + 0.5f);
  for (int i = 0; i < steps && !_quitRequested; ++i) Tick(Clock::kFixedStep);
}

void App::Run() {}

void App::Pause(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  _scene->SendApplicationPause(paused);
}

void App::Shutdown() {
  if (_shutDown) return;
  _shutDown = true;
  _scene->Shutdown();
  _routines.StopAll();
}

void App::SetHttpTransport(std::unique_ptr<HttpTransport>) {}

void App::Draw() {}

}  // namespace eng

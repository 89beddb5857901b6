// jikenbo in a browser page. The options come from the page's address
// (?scene=quiz&seed=3&content=URL&offline&verbose&script=FILE), the files from the page's
// packaged data (/assets, with the font in /assets/fonts); the browser's animation frames
// drive the game. A script is fetched from beside the page and played in real time, its
// lines and outcome written to the console as the desktop writes them to stderr.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "GameOptions.h"
#include "content/RemoteDataManager.h"
#include "core/GameComponents.h"
#include "core/GameScriptHooks.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/PersistentStorage.h"
#include "engine/platform/web/PageFile.h"
#include "engine/platform/web/PageLifecycle.h"
#include "engine/platform/web/PageQuery.h"
#include "engine/platform/web/PressCount.h"
#include "engine/platform/web/WebMainLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"

namespace {

constexpr const char* kAssetsDir = "/assets";

// The query's keys are the command line's options without the dashes.
GameOptions OptionsFromQuery(const std::map<std::string, std::string>& query) {
  GameOptions o;
  auto get = [&](const char* key) -> const std::string* {
    auto it = query.find(key);
    return it == query.end() ? nullptr : &it->second;
  };
  if (auto* v = get("scene"); v && !v->empty()) o.scene = *v;
  if (auto* v = get("content")) o.contentUrl = *v;
  if (auto* v = get("script")) o.script = *v;
  if (auto* v = get("seed")) o.seed = unsigned(std::strtoul(v->c_str(), nullptr, 10));
  o.offline = get("offline") != nullptr;
  o.verbose = get("verbose") != nullptr;
  return o;
}

eng::AppConfig MakeConfig(const GameOptions& o) {
  eng::AppConfig c;
  c.assetsDir = kAssetsDir;
  c.build = o.scene;
  // The page's CSS sizes the canvas; the window follows it.
  c.windowWidth = 375;
  c.windowHeight = 667;
  c.offline = o.offline;
  c.seed = o.seed;
  c.font = JIKENBO_WEB_FONT_FILE;  // the page's own font, under its own name
  return c;
}

struct Game {
  eng::ComponentRegistry registry;
  std::unique_ptr<eng::Harness> harness;
  std::unique_ptr<eng::ScriptRunner> script;
  double lastFrameMs = 0;
};

Game* g_game = nullptr;  // lives as long as the page

// The page's life: a hidden or closed tab pauses the game at once, which saves. A
// play-through script pauses only when it says so, as on the desktop.
// The presses are counted for the page's checks.
void WatchThePage(eng::App& app, const GameOptions& o) {
  if (o.script.empty()) eng::web::WatchPageLifecycle(app);
  eng::web::CountPresses();
}

}  // namespace

namespace {

// The play-through script of ?script=FILE: fetched from beside the page, then one step
// per animation frame. When it ends, passed or failed, the game plays on as without it
// (after the script's quit, the game closes).
void StartGameLoop() { eng::web::StartMainLoop(g_game->harness->app()); }

void EndScript() {
  eng::ScriptRunner& runner = *g_game->script;
  if (runner.passed()) std::fprintf(stderr, "script passed: %zu commands\n", runner.commands().size());
  else std::fprintf(stderr, "script failed: %s\n", runner.failure().c_str());
  StartGameLoop();
}

EM_BOOL ScriptFrame(double nowMs, void*) {
  // A hidden tab gets no frames: a long gap counts as one slow frame.
  float dt = float(std::clamp((nowMs - g_game->lastFrameMs) / 1000.0, 0.0, 0.25));
  g_game->lastFrameMs = nowMs;
  if (g_game->script->Step(dt)) return EM_TRUE;
  EndScript();
  return EM_FALSE;
}

void RunScript(const std::string& text) {
  eng::ScriptHooks hooks = MakeGameScriptHooks();
  hooks.noShots = "the page saves no screenshots";
  hooks.noRestart = "the page runs one game for its whole life (reload the page to start it again)";
  g_game->script = std::make_unique<eng::ScriptRunner>(*g_game->harness, hooks, "");
  eng::ScriptRunner& runner = *g_game->script;
  if (!runner.Parse(text)) {
    std::fprintf(stderr, "script: %s\n", runner.parseError().c_str());
    return StartGameLoop();
  }
  g_game->lastFrameMs = emscripten_get_now();  // the clock of the animation frames
  if (!runner.Begin()) return EndScript();
  emscripten_request_animation_frame_loop(ScriptFrame, nullptr);
}

void StartScript(const std::string& path) {
  std::string problem = eng::web::PagePathProblem(path);
  if (!problem.empty()) {
    std::fprintf(stderr, "script: ?script=%s is not a file beside the page (%s); playing without it\n", path.c_str(),
                 problem.c_str());
    return StartGameLoop();
  }
  eng::web::FetchPageFile(path, [path](const eng::web::PageFileResult& r) {
    if (r.ok) return RunScript(r.text);
    std::fprintf(stderr, "script: cannot read the script %s (%s); playing without it\n", path.c_str(), r.error.c_str());
    StartGameLoop();
  });
}

// Starts the game once the data folder holds what earlier visits kept.
void StartGame(const GameOptions& o) {
  g_game = new Game();
  RegisterGameComponents(g_game->registry);
  g_game->harness = std::make_unique<eng::Harness>(MakeConfig(o));
  eng::Harness& harness = *g_game->harness;
  if (!harness.app().rendererIfAny()) return;
  if (!harness.LoadScene("scenes/" + o.scene + ".json", g_game->registry)) {
    std::string scenes;
    for (const std::string& name : SceneNames(kAssetsDir)) scenes += (scenes.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "jikenbo: the scene %s could not be loaded (see the log above); the scenes are: %s\n",
                 o.scene.c_str(), scenes.c_str());
    return;
  }
  harness.Step();  // the first frame: every component starts, the first layer shows
  WatchThePage(harness.app(), o);
  if (!o.script.empty()) StartScript(o.script);
  else StartGameLoop();
}

}  // namespace

int main() {
  GameOptions o = OptionsFromQuery(eng::web::PageQuery());
  bool plainName = o.scene.find_first_of("/\\.") == std::string::npos;
  if (!plainName) {
    eng::LogError("jikenbo: ?scene= takes a scene name such as case; playing case");
    o.scene = "case";
  }
  if (o.verbose) eng::SetConsoleLevel(eng::LogLevel::Debug);
  if (!o.contentUrl.empty()) RemoteDataManager::SetUrlOverride(o.contentUrl);

  // Every build keeps its folder below the page's one persistent folder.
  static GameOptions options = o;
  eng::OpenPersistentStorage(eng::UserDataFolder("jikenbo"), [] { StartGame(options); });
  return 0;
}

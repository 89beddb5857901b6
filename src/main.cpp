// jikenbo: the desktop game. A window by default; --headless runs in virtual
// time, which is what scripts, tests and screenshots use.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "GameOptions.h"
#include "content/RemoteDataManager.h"
#include "core/GameComponents.h"
#include "core/GameScriptHooks.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"

namespace {

eng::AppConfig MakeConfig(const GameOptions& o, const char* argv0) {
  eng::AppConfig c;
  c.assetsDir = FindAssetsDir(argv0);
  c.dataDir = o.dataDir;
  c.build = o.scene;
  c.headless = o.headless;
  c.windowWidth = o.windowWidth;
  c.windowHeight = o.windowHeight;
  c.fitWindow = !o.windowGiven;
  c.offline = o.offline;
  c.seed = o.seed;
  // A script plays in real time only when there is a window; headless runs stay in virtual time.
  // StartGame passes the same condition to SetRealtime, so change the two together.
  c.realtimeScript = !o.headless && !o.script.empty();
  return c;
}

// An empty path means no dump was asked for and counts as success.
bool WriteState(const std::string& path) {
  if (path.empty()) return true;
  std::ofstream out(path);
  out << DumpGameState() << '\n';
  // Closing flushes the buffer, so a write that fails only at that point, as on a full disk, still
  // shows in the stream state tested next.
  out.close();
  if (out) return true;
  std::fprintf(stderr, "jikenbo: --dump-state: cannot write %s (%s)\n", path.c_str(), std::strerror(errno));
  return false;
}

// The game on its scene, after its first frame; null when the window cannot open or
// has no font to draw with (*exitStatus 1) or the scene does not load (2).
std::unique_ptr<eng::Harness> StartGame(const GameOptions& o, const char* argv0, const eng::ComponentRegistry& registry,
                                        int* exitStatus = nullptr) {
  // A restart from a script passes no exitStatus, so the status is stored only when the caller
  // gave somewhere to put it.
  auto fail = [&](int status) -> std::unique_ptr<eng::Harness> {
    if (exitStatus) *exitStatus = status;
    return nullptr;
  };
  auto harness = std::make_unique<eng::Harness>(MakeConfig(o, argv0));
  if (!harness->app().rendererIfAny()) {
    if (harness->app().noDisplay())
      std::fputs("jikenbo: no display found; run with --headless for a run without a window\n", stderr);
    else if (!harness->app().noFont())
      std::fprintf(stderr, "jikenbo: %s (see the lines above)\n",
                   o.headless ? "cannot draw headless" : "the window could not be opened");
    return fail(1);
  }
  if (!harness->LoadScene("scenes/" + o.scene + ".json", registry)) {
    std::string scenes;
    for (const std::string& name : SceneNames(harness->app().config().assetsDir))
      scenes += (scenes.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "jikenbo: the scene %s could not be loaded (see the log above); the scenes are: %s\n",
                 o.scene.c_str(), scenes.c_str());
    return fail(2);
  }
  // Set before the first Step so that even the opening frame runs in the chosen time mode.
  harness->SetRealtime(!o.headless && !o.script.empty());
  harness->Step();  // the first frame: every component starts, the first layer shows
  return harness;
}

// Takes the owning pointer by reference because a script's restart replaces the harness. It may be
// null on return, when the restarted game could not start. Returns 0 for a pass, 1 for a failed or
// interrupted script and 2 for one that does not parse.
int RunScript(std::unique_ptr<eng::Harness>& harness, const GameOptions& o, const char* argv0,
              const eng::ComponentRegistry& registry) {
  eng::ScriptHooks hooks = MakeGameScriptHooks();
  hooks.restart = [&]() -> eng::Harness* {
    harness->app().Shutdown();  // as closing the window: every component saves
    // The old harness is destroyed before the new one is built, so two games never exist side by
    // side and the new one starts after the old one has saved.
    harness.reset();
    harness = StartGame(o, argv0, registry);
    return harness.get();
  };
  eng::ScriptRunner runner(*harness, hooks, o.shots);
  if (!runner.ParseFile(o.script)) {
    std::fprintf(stderr, "script: %s\n", runner.parseError().c_str());
    return 2;
  }
  bool ok = runner.Run();
  // Tested before the script's own result, so a game closed from outside reports 1 whatever the
  // runner returned. The null check covers a failed restart.
  if (harness && harness->app().quitFromOutside()) {
    std::fputs("script stopped: the window was closed or the game was told to quit\n", stderr);
    return 1;
  }
  if (!ok) std::fprintf(stderr, "script failed: %s\n", runner.failure().c_str());
  else std::fprintf(stderr, "script passed: %zu commands, %.1f s of game time\n", runner.commands().size(), runner.gameSeconds());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = ParseGameOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "jikenbo: %s\n\n%s", error.c_str(), GameUsage());
    return 2;
  }
  // Help and version return before the log file is opened or any output path is checked.
  const GameOptions& o = *options;
  if (o.help) {
    std::fputs(GameUsage(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("jikenbo %s\n", JIKENBO_VERSION);
    return 0;
  }
  eng::SetConsoleLevel(o.verbose ? eng::LogLevel::Debug : eng::LogLevel::Warning);
  if (!o.logFile.empty() && !eng::SetLogFile(o.logFile)) {
    std::fprintf(stderr, "jikenbo: --log: cannot write %s (%s)\n", o.logFile.c_str(), std::strerror(errno));
    return 2;
  }
  // Output problems end the run here with status 2, before a scene is loaded or a long script is
  // played.
  if (auto problem = UnwritableOutput(o)) {
    std::fprintf(stderr, "jikenbo: %s\n", problem->c_str());
    return 2;
  }
  // Has to precede StartGame, which loads the scene and runs its first frame, so that the
  // components start with the override in place.
  if (!o.contentUrl.empty()) RemoteDataManager::SetUrlOverride(o.contentUrl);

  eng::ComponentRegistry registry;
  RegisterGameComponents(registry);
  int status = 0;
  auto harness = StartGame(o, argv[0], registry, &status);
  if (!harness) return status;
  if (!o.script.empty()) status = RunScript(harness, o, argv[0], registry);
  else if (o.headless) harness->Advance(5);  // without a script a headless run just starts the game
  else harness->app().Run();
  // A failed restart leaves no game to dump or shut down; RunScript's status is passed on.
  if (!harness) return status;
  // The state is dumped while the game is still up, ahead of Shutdown. A failed dump turns 0 into
  // 1 but does not replace an earlier error status.
  if (!WriteState(o.dumpState) && status == 0) status = 1;
  harness->app().Shutdown();  // as closing the window: every component saves
  return status;
}

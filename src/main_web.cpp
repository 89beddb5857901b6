// jikenbo in a browser page. The options come from the page's address
// (?scene=quiz&seed=3&content=URL&offline&verbose), the files from the page's packaged data
// (/assets, with the font in /assets/fonts); the browser's animation frames drive the game.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "GameOptions.h"
#include "content/RemoteDataManager.h"
#include "core/GameComponents.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/PersistentStorage.h"
#include "engine/platform/web/PageLifecycle.h"
#include "engine/platform/web/PageQuery.h"
#include "engine/platform/web/PressCount.h"
#include "engine/platform/web/WebMainLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/testing/Harness.h"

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
  eng::web::StartMainLoop(harness.app());
  WatchThePage(harness.app(), o);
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
  if (!o.script.empty()) eng::LogWarning("jikenbo: ?script= is not run in the browser yet; playing without it");

  // Every build keeps its folder below the page's one persistent folder.
  static GameOptions options = o;
  eng::OpenPersistentStorage(eng::UserDataFolder("jikenbo"), [] { StartGame(options); });
  return 0;
}

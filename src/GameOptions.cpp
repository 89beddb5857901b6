#include "GameOptions.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/Folders.h"

namespace fs = std::filesystem;

const char* GameUsage() {
  return "usage: jikenbo [--scene case] [--content URL] [--data-dir DIR] [--window WxH]\n"
         "               [--headless] [--script FILE] [--shots DIR] [--dump-state FILE]\n"
         "               [--offline] [--seed N] [--log FILE] [--help] [--version]\n"
         "\n"
         "  --scene NAME      the scene to play (assets/scenes/NAME.json; default case)\n"
         "  --content URL     the content document (http, https or file://; default: the\n"
         "                    REMOTE_URL setting, normally the bundled document)\n"
         "  --data-dir DIR    where save files and preferences live\n"
         "                    (default $XDG_DATA_HOME/jikenbo/<scene>)\n"
         "  --window WxH      window size in pixels (default 540x960)\n"
         "  --headless        no window: virtual time, for tests and screenshots\n"
         "  --script FILE     run a play-through script (exit 0 when every line held,\n"
         "                    1 naming the failed line, 2 when the script does not parse)\n"
         "  --shots DIR       where the script's shot command writes PNG files\n"
         "  --dump-state FILE write the game state as JSON at exit\n"
         "  --offline         the machine reports no network\n"
         "  --seed N          repeatable random draws\n"
         "  --log FILE        also write the debug log to FILE\n";
}

std::optional<GameOptions> ParseGameOptions(int argc, char** argv, std::string* error) {
  GameOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = a + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--offline") o.offline = true;
    else if (a == "--scene") { if (!value(&o.scene)) return std::nullopt; }
    else if (a == "--content") { if (!value(&o.contentUrl)) return std::nullopt; }
    else if (a == "--data-dir") { if (!value(&o.dataDir)) return std::nullopt; }
    else if (a == "--script") { if (!value(&o.script)) return std::nullopt; }
    else if (a == "--shots") { if (!value(&o.shots)) return std::nullopt; }
    else if (a == "--dump-state") { if (!value(&o.dumpState)) return std::nullopt; }
    else if (a == "--log") { if (!value(&o.logFile)) return std::nullopt; }
    else if (a == "--seed") {
      if (!value(&v)) return std::nullopt;
      char* end = nullptr;
      unsigned long n = std::strtoul(v.c_str(), &end, 10);
      if (v.empty() || *end || n > UINT_MAX) { *error = "--seed needs a whole number"; return std::nullopt; }
      o.seed = unsigned(n);
    } else if (a == "--window") {
      if (!value(&v)) return std::nullopt;
      int w = 0, h = 0;
      char x = 0;
      if (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 100 || h < 100 || w > 8000 || h > 8000) {
        *error = "--window needs WIDTHxHEIGHT, for example 540x960";
        return std::nullopt;
      }
      o.windowWidth = w;
      o.windowHeight = h;
      o.windowGiven = true;
    } else {
      *error = "unknown option " + a;
      return std::nullopt;
    }
  }
  if (o.headless && !o.windowGiven) {
    o.windowWidth = 750;
    o.windowHeight = 1334;
  }
  bool plainName = !o.scene.empty() && o.scene.find_first_of("/\\.") == std::string::npos;
  if (!plainName) {
    *error = "--scene takes a scene name such as case";
    return std::nullopt;
  }
  return o;
}

std::string FindAssetsDir(const char* argv0) {
  auto ok = [](const fs::path& p) { return fs::exists(p / "scenes"); };
  if (std::string env = eng::EnvironmentValue("JIKENBO_ASSETS"); !env.empty() && ok(env)) return env;
  std::error_code ec;
  fs::path programFolder = eng::ProgramFolder();
  if (programFolder.empty() && argv0) programFolder = fs::absolute(argv0, ec).parent_path();
  for (fs::path dir = programFolder; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    if (ok(dir / "assets")) return (dir / "assets").string();
    if (ok(dir / "share/jikenbo/assets")) return (dir / "share/jikenbo/assets").string();
  }
#ifdef JIKENBO_SOURCE_ASSETS
  if (ok(JIKENBO_SOURCE_ASSETS)) return JIKENBO_SOURCE_ASSETS;
#endif
  return "assets";
}

std::vector<std::string> SceneNames(const std::string& assetsDir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(assetsDir) / "scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

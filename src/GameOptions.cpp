/*
 * Turns the command line into a GameOptions, tests the requested output paths, and finds the
 * assets folder and the scene names in it. Parsing is driven by two tables: a name is looked up
 * among the flags first, then among the options with a value, and the entry found points at the
 * member to fill or at a parser. A parse failure is an empty optional plus a message in *error,
 * while the output check returns the message itself. Parsing touches no files; the output check
 * does, and may create folders.
 */
#include "GameOptions.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/platform/Folders.h"

namespace fs = std::filesystem;

// Written by hand, apart from the option tables below: an option added to kFlags or kValueOptions
// shows up here only when its line is added too.
const char* GameUsage() {
  return "usage: jikenbo [--scene case] [--content URL] [--data-dir DIR] [--window WxH]\n"
         "               [--headless] [--script FILE] [--shots DIR] [--dump-state FILE]\n"
         "               [--offline] [--seed N] [--log FILE] [--verbose] [--help] [--version]\n"
         "\n"
         "  --scene NAME      the scene to play (assets/scenes/NAME.json; default case)\n"
         "  --content URL     the content document (http, https or file://; default: the\n"
         "                    REMOTE_URL setting, normally the bundled document)\n"
         "  --data-dir DIR    where save files and preferences live\n"
         "                    (default $XDG_DATA_HOME/jikenbo/<scene>)\n"
         "  --window WxH      window size in points (default: as large as fits the\n"
         "                    screen, at most 540x960, or the size the game had last)\n"
         "  --headless        no window: virtual time, for tests and screenshots\n"
         "  --script FILE     run a play-through script (exit 0 when every line held,\n"
         "                    1 naming the failed line or when the window was closed,\n"
         "                    2 when the script does not parse)\n"
         "  --shots DIR       where the script's shot command writes PNG files\n"
         "  --dump-state FILE write the game state as JSON at exit\n"
         "  --offline         the machine reports no network\n"
         "  --seed N          repeatable random draws\n"
         "  --log FILE        write the full debug log to FILE\n"
         "  --verbose         show the full debug log on the console (default: warnings\n"
         "                    and errors only)\n"
         "\n"
         "An option's value may follow it or an \"=\": --window 720x1280, --window=720x1280.\n"
         "In the window, F11 or Alt+Enter toggles full screen and Escape leaves it.\n"
         "A wrong option or an output that cannot be written exits with 2.\n";
}

namespace {

bool ParseSeed(const std::string& v, GameOptions& o, std::string* error) {
  char* end = nullptr;
  unsigned long n = std::strtoul(v.c_str(), &end, 10);
  // strtoul accepts a leading minus and wraps the number, hence the test of the first character.
  // *end catches trailing text such as 12x. Where unsigned long has 64 bits, the UINT_MAX bound
  // refuses 4294967296, which the cast below would turn into 0.
  if (v.empty() || *end || v[0] == '-' || n > UINT_MAX) {
    *error = "--seed needs a whole number";
    return false;
  }
  o.seed = unsigned(n);
  return true;
}

bool ParseWindow(const std::string& v, GameOptions& o, std::string* error) {
  int w = 0, h = 0, used = 0;
  char x = 0;
  // %n stores the number of characters read and does not count as a conversion, so a full match
  // returns 3. Comparing it with the length refuses trailing text: 720x1280 has used 8 and length
  // 8, while 720x1280px has used 8 and length 10.
  bool shaped = std::sscanf(v.c_str(), "%d%c%d%n", &w, &x, &h, &used) == 3 && x == 'x' && size_t(used) == v.size();
  if (!shaped || w < 100 || h < 100 || w > 8000 || h > 8000) {
    *error = "--window needs WIDTHxHEIGHT, for example 540x960";
    return false;
  }
  o.windowWidth = w;
  o.windowHeight = h;
  // Keeps ParseGameOptions from replacing this size in headless mode.
  o.windowGiven = true;
  return true;
}

// An option without a value. Two names may share a field, as --help and -h do.
struct Flag {
  const char* name;
  bool GameOptions::*field;
};
const Flag kFlags[] = {
    {"--help", &GameOptions::help},         {"-h", &GameOptions::help},
    {"--version", &GameOptions::version},   {"--headless", &GameOptions::headless},
    {"--offline", &GameOptions::offline},   {"--verbose", &GameOptions::verbose},
};

// An option with a value: a text kept as given, or a parser.
struct ValueOption {
  const char* name;
  // Each entry sets either text or parse and leaves the other null; ParseGameOptions tests both
  // before using them.
  std::string GameOptions::*text;
  bool (*parse)(const std::string&, GameOptions&, std::string*);
};
const ValueOption kValueOptions[] = {
    {"--scene", &GameOptions::scene, nullptr},        {"--content", &GameOptions::contentUrl, nullptr},
    {"--data-dir", &GameOptions::dataDir, nullptr},   {"--script", &GameOptions::script, nullptr},
    {"--shots", &GameOptions::shots, nullptr},        {"--dump-state", &GameOptions::dumpState, nullptr},
    {"--log", &GameOptions::logFile, nullptr},        {"--seed", nullptr, ParseSeed},
    {"--window", nullptr, ParseWindow},
};

// Matches the whole name, so shortened options are not found. Null tells the caller to try the
// next table or report the option as unknown.
template <typename T, size_t N>
const T* FindOption(const T (&options)[N], const std::string& name) {
  for (const T& option : options)
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

// A repeated option overwrites its earlier value, so the last one on the line wins.
std::optional<GameOptions> ParseGameOptions(int argc, char** argv, std::string* error) {
  GameOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    std::optional<std::string> value;
    // Splits at the first = and leaves later ones in the value: --log=a=b.txt gives --log and
    // a=b.txt.
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    if (const Flag* flag = FindOption(kFlags, name)) {
      // Refusing the value matters for something like --headless=0, which would otherwise switch
      // headless on.
      if (value) {
        *error = name + " takes no value";
        return std::nullopt;
      }
      o.*flag->field = true;
      continue;
    }
    const ValueOption* option = FindOption(kValueOptions, name);
    if (!option) {
      *error = "unknown option " + name;
      return std::nullopt;
    }
    // The next word is taken whatever it looks like: in --log --verbose, the log file is named
    // --verbose.
    if (!value && i + 1 < argc) value = argv[++i];
    if (!value || value->empty()) {
      *error = name + " needs a value";
      return std::nullopt;
    }
    // A failing parser has already set *error.
    if (option->parse && !option->parse(*value, o, error)) return std::nullopt;
    if (option->text) o.*option->text = *value;
  }
  // Has to wait until the loop is done, because --headless and --window may come in either order.
  // --headless alone gives 750x1334; with --window 300x500 it stays 300x500.
  if (o.headless && !o.windowGiven) {
    o.windowWidth = 750;
    o.windowHeight = 1334;
  }
  // The name becomes part of a file path, so separators and dots are refused; ../case and
  // case.json both fail here.
  bool plainName = !o.scene.empty() && o.scene.find_first_of("/\\.") == std::string::npos;
  if (!plainName) {
    *error = "--scene takes a scene name such as case";
    return std::nullopt;
  }
  return o;
}

namespace {

std::string Reason(const std::error_code& ec) { return " (" + ec.message() + ")"; }

// Makes the folder when missing and writes a file in it once.
std::optional<std::string> FolderProblem(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "cannot make the folder " + dir + Reason(ec);
  if (!fs::is_directory(dir, ec)) return dir + " is not a folder";
  fs::path probe = fs::path(dir) / ".jikenbo-write-check";
  // Opening the file is the whole test. The temporary stream is destroyed at the end of this
  // statement, so the probe is closed before it is removed.
  bool written = bool(std::ofstream(probe));
  // Copied before fs::remove, which may change errno.
  std::error_code errnoCode(errno, std::generic_category());
  fs::remove(probe, ec);
  if (!written) return "cannot write in the folder " + dir + Reason(errnoCode);
  return std::nullopt;
}

// Opens the file for appending (so nothing it holds is lost); one made here goes again.
std::optional<std::string> FileProblem(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return path + " is a folder";
  // Has to be read before the open below, which creates a missing file; otherwise a file that was
  // already there could not be told from the one made here.
  bool existed = fs::exists(path, ec);
  bool written = bool(std::ofstream(path, std::ios::app));
  std::error_code errnoCode(errno, std::generic_category());
  if (!written) return "cannot write " + path + Reason(errnoCode);
  if (!existed) fs::remove(path, ec);
  return std::nullopt;
}

}  // namespace

// An empty path means the option was not given and is skipped. Folders made by the check stay in
// place; only the probe file is removed.
std::optional<std::string> UnwritableOutput(const GameOptions& o) {
  const std::pair<const char*, const std::string*> folders[] = {{"--data-dir", &o.dataDir}, {"--shots", &o.shots}};
  for (auto [name, dir] : folders)
    if (!dir->empty())
      if (auto problem = FolderProblem(*dir)) return std::string(name) + ": " + *problem;
  if (!o.dumpState.empty())
    if (auto problem = FileProblem(o.dumpState)) return "--dump-state: " + *problem;
  return std::nullopt;
}

std::string FindAssetsDir(const char* argv0) {
  auto ok = [](const fs::path& p) { return fs::exists(p / "scenes"); };
  // The variable wins only when its folder holds a scenes entry; a wrong value falls through to
  // the search.
  if (std::string env = eng::EnvironmentValue("JIKENBO_ASSETS"); !env.empty() && ok(env)) return env;
  std::error_code ec;
  fs::path programFolder = eng::ProgramFolder();
  if (programFolder.empty() && argv0) programFolder = fs::absolute(argv0, ec).parent_path();
  // Walks up from the program's folder, trying both layouts at each level: a program in
  // /opt/game/bin finds /opt/game/share/jikenbo/assets on the second round. The root is its own
  // parent, so without the root test the loop would not end.
  for (fs::path dir = programFolder; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    if (ok(dir / "assets")) return (dir / "assets").string();
    if (ok(dir / "share/jikenbo/assets")) return (dir / "share/jikenbo/assets").string();
  }
#ifdef JIKENBO_SOURCE_ASSETS
  if (ok(JIKENBO_SOURCE_ASSETS)) return JIKENBO_SOURCE_ASSETS;
#endif
  // Last resort, relative to the current directory and returned without a check.
  return "assets";
}

std::vector<std::string> SceneNames(const std::string& assetsDir) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a missing folder gives an end iterator and so an empty list, not an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(assetsDir) / "scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory iteration has no defined order.
  std::sort(names.begin(), names.end());
  return names;
}

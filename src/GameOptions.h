// The command line of the game.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct GameOptions {
  std::string scene = "case";
  std::string contentUrl;
  std::string dataDir;
  int windowWidth = 540, windowHeight = 960;
  bool windowGiven = false;  // headless draws at the canvas' own size unless asked
  bool headless = false;
  std::string script, shots, dumpState, logFile;
  bool verbose = false;  // the console shows the debug log too
  bool offline = false;
  unsigned seed = 0;
  bool help = false, version = false;
};

// Parses argv; on a bad option returns nothing and sets *error. An option that
// takes a value takes it as the next word or after "=" (--window=720x1280).
std::optional<GameOptions> ParseGameOptions(int argc, char** argv, std::string* error);
const char* GameUsage();
// The first output asked for on the command line that cannot be written (the
// --data-dir and --shots folders, made when missing; the --dump-state file), as a
// message naming the option and the reason; nothing when all can be written.
// The --log file is checked by opening it.
std::optional<std::string> UnwritableOutput(const GameOptions& options);
// The assets folder: $JIKENBO_ASSETS, next to the program, or the source tree.
std::string FindAssetsDir(const char* argv0);
// The scenes a player may pick with --scene: the names of assets/scenes/*.json, sorted.
std::vector<std::string> SceneNames(const std::string& assetsDir);

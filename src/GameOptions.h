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
  bool offline = false;
  unsigned seed = 0;
  bool help = false, version = false;
};

// Parses argv; on a bad option returns nothing and sets *error.
std::optional<GameOptions> ParseGameOptions(int argc, char** argv, std::string* error);
const char* GameUsage();
// The assets folder: $JIKENBO_ASSETS, next to the program, or the source tree.
std::string FindAssetsDir(const char* argv0);
// The scenes a player may pick with --scene: the names of assets/scenes/*.json, sorted.
std::vector<std::string> SceneNames(const std::string& assetsDir);

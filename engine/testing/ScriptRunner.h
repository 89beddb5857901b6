// engine/testing: play-through scripts, one command a line, '#' starts a comment.
//
//   wait S | until layer NAME [S] | until dialog NAME [S] | until log TEXT [S]
//   tap PATH | tap-at X Y | tap-picture X Y | drag PATH DX DY [S]
//   pause | resume | expect layer NAME | expect dialog NAME | expect no-dialog NAME
//   expect log TEXT | expect log-since-launch TEXT | expect text PATH TEXT
//   expect active PATH yes|no | expect missing PATH | shot NAME | quit | restart
//
// Every check can fail: a dialog name must be one the game has, `expect active`
// needs the object to exist, `expect log` reads the log forward from the line the
// previous `expect log` matched (or from the start), and a game that quits before the last
// command fails the script. `quit` may only be the last command.
// Layers, dialogs and pictures are the game's: the runner asks ScriptHooks.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Harness;

struct ScriptHooks {
  std::function<std::string()> currentLayer;
  std::function<bool(const std::string&)> dialogShown;
  // The game has a dialog of that name (shown or not).
  std::function<bool(const std::string&)> dialogKnown;
  // Picture pixel (origin top-left, y down) of the current screen -> canvas point.
  std::function<std::optional<Vec2>(Vec2)> picturePixelToCanvas;
  // Closes the game as the window would and starts it again on the same data
  // folder; the new harness, or null when it could not start.
  std::function<Harness*()> restart;
};

struct ScriptCommand {
  int line = 0;
  std::string text;               // the line as written
  std::vector<std::string> words; // command words; the free text argument is last
};

class ScriptRunner {
 public:
  ScriptRunner(Harness& harness, ScriptHooks hooks, std::string shotsDir);
  // Parses; false with parseError() set on a line that does not parse.
  bool Parse(const std::string& text);
  bool ParseFile(const std::string& path);
  // Runs every command; false with failure() naming the line.
  bool Run();
  const std::string& parseError() const { return _parseError; }
  const std::string& failure() const { return _failure; }
  const std::vector<ScriptCommand>& commands() const { return _commands; }

 private:
  bool RunCommand(const ScriptCommand& c);
  bool Fail(const ScriptCommand& c, const std::string& why);
  bool WaitFor(const ScriptCommand& c, const std::function<bool()>& pred, float seconds, const std::string& what);
  bool Expect(const ScriptCommand& c);
  bool ExpectLog(const ScriptCommand& c);
  bool DialogKnown(const std::string& name) const;
  Harness* _harness;
  ScriptHooks _hooks;
  std::string _shotsDir;
  std::vector<ScriptCommand> _commands;
  std::string _parseError, _failure;
  // `expect log` reads the log from here on: just after the line it last matched.
  size_t _logMark = 0;
  int _logMarkLine = 0;  // the script line of that match, 0 for the start
};

// Splits a command line; exposed for tests. Empty for blank or comment lines.
std::optional<ScriptCommand> ParseScriptLine(const std::string& line, int number, std::string* error);

}  // namespace eng

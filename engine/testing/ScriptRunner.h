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
//
// Run() plays the whole script at once (headless in virtual time, or in a window in
// real time). A page that cannot block steps it instead: Begin(), then Step(dt) on each
// animation frame while it returns true; waits then count the frames' real time.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/testing/Harness.h"

namespace eng {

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
  // Where screenshots or a restart cannot work, why: `shot` is then skipped with a
  // line saying so and `restart` fails with the reason.
  std::string noShots;
  std::string noRestart;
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
  // The same one frame at a time: Begin runs the commands up to the first that takes
  // frames; each Step ticks the game once by `dt` seconds and goes on. Both return
  // whether the script is still running; passed() and failure() tell how it ended.
  bool Begin();
  bool Step(float dt);
  bool running() const { return _running; }
  bool passed() const { return !_running && _failure.empty(); }
  const std::string& parseError() const { return _parseError; }
  const std::string& failure() const { return _failure; }
  const std::vector<ScriptCommand>& commands() const { return _commands; }
  // Game time the script has played so far, across restarts.
  double gameSeconds() const { return _gameSeconds; }

 private:
  // A command that takes frames: a wait (until `until` holds, when set, or until the
  // time is up) or a gesture (an action after each frame).
  struct Pending {
    double seconds = 0, elapsed = 0;
    float limit = 0;
    std::function<bool()> until;
    std::string what;
    Harness::Gesture gesture;
    size_t next = 0;
  };
  bool Frame(const std::function<void()>& tick, float dt);
  // False when the command failed.
  bool PendingFrame(float dt, bool* done);
  void RunUntilFrameNeeded();
  bool AfterCommand(size_t index);
  std::optional<std::string> NewLayoutFault();
  void Finish(bool ok);
  bool RunCommand(const ScriptCommand& c);
  bool Fail(const ScriptCommand& c, const std::string& why);
  bool WaitFor(const ScriptCommand& c, std::function<bool()> pred, float seconds, const std::string& what);
  void StartGesture(Harness::Gesture gesture);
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
  size_t _next = 0;      // the next command to start
  const Harness* _layoutLogOf = nullptr;  // the game whose log the layout check reads
  size_t _layoutLinesSeen = 0;
  std::optional<Pending> _pending;
  bool _running = false;
  double _gameSeconds = 0;
};

// Splits a command line; exposed for tests. Empty for blank or comment lines.
std::optional<ScriptCommand> ParseScriptLine(const std::string& line, int number, std::string* error);

}  // namespace eng

/*
 * Parses a text script into commands and plays it against a Harness, stopping at the first
 * failure. Commands that need no frame run back to back; one that does leaves a Pending (a gesture
 * or a timed wait), and each Frame call ticks the game once and moves it on. Run loops over Frame
 * by itself, while Begin and Step let an outside loop supply the frames. After each finished
 * command AfterCommand looks for layout faults and an unexpected quit. A restart swaps the
 * harness, so the log positions kept here start over with it.
 */
#include "engine/testing/ScriptRunner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Splits at spaces and tabs into at most maxWords words. With 3, "until log boss is dead" gives
// "until", "log" and "boss is dead".
std::vector<std::string> SplitWords(const std::string& s, size_t maxWords) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i >= s.size()) break;
    if (out.size() + 1 == maxWords) {  // the rest of the line is one argument
      size_t end = s.find_last_not_of(" \t\r");
      out.push_back(s.substr(i, end - i + 1));
      break;
    }
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole word must be used up by strtod: "1.5" and "-4" pass, "3s" does not.
bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

// Gives 0 for text that is no number, so it relies on ParseScriptLine having checked the word with
// IsNumber.
float Num(const std::string& s) { return std::strtof(s.c_str(), nullptr); }

// Words each command takes: {min, max}; a command whose last argument is free
// text (log lines, texts) takes the rest of the line as that argument.
struct Shape {
  // Both counts include the command word itself: {2, 2} for "wait" is the word and its seconds.
  size_t min, max;
  bool freeText;
};
const std::map<std::string, Shape>& Shapes() {
  static const std::map<std::string, Shape> shapes = {
      {"wait", {2, 2, false}},        {"until", {3, 4, false}},   {"tap", {2, 2, false}},
      {"tap-at", {3, 3, false}},      {"tap-picture", {3, 3, false}}, {"drag", {4, 5, false}},
      {"pause", {1, 1, false}},       {"resume", {1, 1, false}},  {"expect", {3, 4, false}},
      {"shot", {2, 2, false}},        {"quit", {1, 1, false}},    {"restart", {1, 1, false}},
  };
  return shapes;
}
}  // namespace

// An empty result means either nothing to run (a blank line or a # comment) or an error; only the
// text in *error tells them apart, so the caller must pass it in empty.
std::optional<ScriptCommand> ParseScriptLine(const std::string& raw, int number, std::string* error) {
  std::string line = raw;
  // std::getline leaves the carriage return of a Windows line ending in place.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] == '#') return std::nullopt;
  line = line.substr(first);
  // Only for telling the command and its first argument; the full split follows per command. There
  // is at least one word, because the line now starts with a non-blank.
  auto head = SplitWords(line, 3);
  const std::string& verb = head[0];
  auto it = Shapes().find(verb);
  auto bad = [&](const std::string& why) {
    *error = "line " + std::to_string(number) + ": " + why + ": " + line;
    return std::optional<ScriptCommand>{};
  };
  if (it == Shapes().end()) return bad("unknown command \"" + verb + "\"");
  ScriptCommand c{number, line, {}};
  const std::string sub = head.size() > 1 ? head[1] : "";
  if (verb == "until" && sub == "log") {
    c.words = SplitWords(line, 3);  // until log TEXT... (an optional trailing number is part of the text)
    auto& text = c.words.back();
    size_t sp = text.find_last_of(' ');
    // A last word that is a number becomes the time-out: "boss dead 5" waits up to 5 s for "boss
    // dead". A number alone has no space before it and stays the text.
    if (sp != std::string::npos && IsNumber(text.substr(sp + 1))) {
      c.words.push_back(text.substr(sp + 1));
      c.words[2] = text.substr(0, sp);
    }
  } else if (verb == "expect" && (sub == "log" || sub == "log-since-launch" || sub == "text")) {
    // With "text" a path comes before the free text: "expect text A/B Level 3 done" looks in A/B
    // for "Level 3 done". These forms return here, before the general checks.
    size_t words = sub == "text" ? 4 : 3;
    c.words = SplitWords(line, words);
    if (c.words.size() < words) return bad("missing argument");
    return c;
  } else {
    // The high limit keeps surplus words separate, so the count check sees them instead of finding
    // them joined to the last argument.
    c.words = SplitWords(line, 99);
  }
  // Must come before the checks below, which index into words without testing the size again.
  if (c.words.size() < it->second.min || c.words.size() > it->second.max) return bad("wrong number of arguments");
  if (verb == "wait" && !IsNumber(c.words[1])) return bad("wait needs seconds");
  if (verb == "until") {
    if (sub != "layer" && sub != "dialog" && sub != "log") return bad("until layer|dialog|log");
    if (c.words.size() == 4 && !IsNumber(c.words[3])) return bad("the time-out must be seconds");
  }
  if ((verb == "tap-at" || verb == "tap-picture") && (!IsNumber(c.words[1]) || !IsNumber(c.words[2])))
    return bad(verb + " needs two numbers");
  if (verb == "drag" && (!IsNumber(c.words[2]) || !IsNumber(c.words[3]) || (c.words.size() == 5 && !IsNumber(c.words[4]))))
    return bad("drag PATH DX DY [S]");
  // The log and text forms have returned above; what is left here takes a fixed number of words.
  if (verb == "expect") {
    if (sub == "layer" || sub == "dialog" || sub == "no-dialog") {
      if (c.words.size() != 3) return bad("expect " + sub + " NAME");
    } else if (sub == "missing") {
      if (c.words.size() != 3) return bad("expect missing PATH");
    } else if (sub == "active") {
      if (c.words.size() != 4 || (c.words[3] != "yes" && c.words[3] != "no")) return bad("expect active PATH yes|no");
    } else {
      return bad("unknown expectation \"" + sub + "\"");
    }
  }
  return c;
}

// The harness is held as a pointer because a restart replaces it.
ScriptRunner::ScriptRunner(Harness& harness, ScriptHooks hooks, std::string shotsDir)
    : _harness(&harness), _hooks(std::move(hooks)), _shotsDir(std::move(shotsDir)) {}

bool ScriptRunner::Parse(const std::string& text) {
  _commands.clear();
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in a message is the one an editor shows.
    ++n;
    std::string err;
    auto c = ParseScriptLine(line, n, &err);
    // Judged by the error text, since an empty c is also what a comment gives.
    if (!err.empty()) {
      _parseError = err;
      return false;
    }
    if (c) _commands.push_back(*c);
  }
  // The last command is left out, as a quit is allowed there. Written as i + 1 so that an empty
  // script does not wrap below zero.
  for (size_t i = 0; i + 1 < _commands.size(); ++i) {
    const ScriptCommand& c = _commands[i];
    if (c.words[0] != "quit") continue;
    _parseError = "line " + std::to_string(c.line) +
                  ": quit ends a script, the commands after it would never run (restart goes on): " + c.text;
    return false;
  }
  return true;
}

bool ScriptRunner::ParseFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    _parseError = "cannot read the script " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str());
}

bool ScriptRunner::Run() {
  Begin();
  // The lambda reads _harness anew for each frame, so after a restart it steps the new game.
  while (Frame([this] { _harness->Step(); }, Clock::kFixedStep)) {
  }
  // Shots are written in the background, so a failed write may show only here. An earlier failure
  // keeps its own message.
  if (!_harness->FinishScreenshots() && passed()) _failure = "a screenshot could not be written (the log says which)";
  return passed();
}

// Resets the run and plays everything up to the first command that needs a frame. False means the
// script is already over, whether it passed or failed. Log lines from before this call are not
// searched for layout faults.
bool ScriptRunner::Begin() {
  LayoutCheck::SetEnabled(true);  // a text that does not fit its box fails the play-through
  _layoutLogOf = _harness;
  _layoutLinesSeen = _harness->logLines().size();
  _next = 0;
  _pending.reset();
  _failure.clear();
  _running = true;
  RunUntilFrameNeeded();
  return _running;
}

bool ScriptRunner::Step(float dt) {
  return Frame([this, dt] { _harness->StepFor(dt); }, dt);
}

// One frame of the command that takes frames, then the commands after it up to the
// next one that does.
bool ScriptRunner::Frame(const std::function<void()>& tick, float dt) {
  // Nothing runs without a pending command, so extra calls after the end are harmless and do not
  // tick the game.
  if (!_running || !_pending) return false;
  tick();
  _gameSeconds += dt;
  bool done = false;
  if (!PendingFrame(dt, &done)) {
    Finish(false);
    return false;
  }
  if (!done) return true;
  // Cleared first, so that RunUntilFrameNeeded can go on. _next already points past the command
  // that just finished, hence _next - 1.
  _pending.reset();
  if (!AfterCommand(_next - 1)) return false;
  RunUntilFrameNeeded();
  return _running;
}

// The checks a wait makes between frames, in the order the frames leave them: a game
// that quit makes nothing more happen, so it is looked at first.
bool ScriptRunner::PendingFrame(float dt, bool* done) {
  Pending& p = *_pending;
  const ScriptCommand& c = _commands[_next - 1];
  // The first action ran in StartGesture. For a tap: press, frame, release, frame, done; so the
  // last action gets its frame before the next command runs.
  if (!p.gesture.empty()) {
    if (p.next < p.gesture.size()) p.gesture[p.next++]();
    else *done = true;
    return true;
  }
  p.elapsed += dt;
  // Sums of frame times carry rounding; a millionth of a second is far below a frame.
  bool timeUp = p.elapsed + 1e-6 >= p.seconds;
  bool quit = _harness->app().quitRequested();
  // A plain wait ends early on a quit without failing; AfterCommand then decides whether the quit
  // was allowed.
  if (!p.until) {
    *done = timeUp || quit;
    return true;
  }
  if (quit) return Fail(c, "the game quit before " + p.what + " happened");
  // Looked at before the time-out, so a condition met on the very last frame still passes.
  if (p.until()) {
    *done = true;
    return true;
  }
  if (timeUp) return Fail(c, p.what + " did not happen within " + std::to_string(int(p.limit)) + " s");
  return true;
}

// Ends when a command has left something pending, when one fails, or when the list is used up,
// which is the pass.
void ScriptRunner::RunUntilFrameNeeded() {
  while (_running && !_pending) {
    if (_next == _commands.size()) return Finish(true);
    // _next moves on before the command runs; the other methods count on _next - 1 being the
    // current one.
    const ScriptCommand& c = _commands[_next++];
    // Echoed to stderr, not to the debug log, so "until log" never matches the script itself.
    std::fprintf(stderr, "script: %s\n", c.text.c_str());
    if (!RunCommand(c)) return Finish(false);
    // A command that left a Pending is checked by Frame once it is done.
    if (!_pending && !AfterCommand(_next - 1)) return;
  }
}

// A game that quit may only be started again by the next command.
bool ScriptRunner::AfterCommand(size_t index) {
  // Comes first, so a layout fault fails the script even if the command itself succeeded or the
  // game has quit.
  if (auto spill = NewLayoutFault()) {
    Fail(_commands[index], *spill);
    Finish(false);
    return false;
  }
  // A quit is fine after the last command, as nothing is left to run.
  if (!_harness->app().quitRequested() || index + 1 == _commands.size()) return true;
  const ScriptCommand& next = _commands[index + 1];
  if (next.words[0] == "restart") return true;  // the game closed itself and is started again
  // With 10 commands and index 6, three were not run: 10 - 6 - 1.
  Fail(_commands[index], "the game quit here; " + std::to_string(_commands.size() - index - 1) +
                             " command(s) from line " + std::to_string(next.line) + " on were not run");
  Finish(false);
  return false;
}

// A layout-check line logged since the last look (a restart starts a new log).
std::optional<std::string> ScriptRunner::NewLayoutFault() {
  // A changed pointer means a restart: the new log is read from its first line, including what the
  // game logged while starting.
  if (_harness != _layoutLogOf) {
    _layoutLogOf = _harness;
    _layoutLinesSeen = 0;
  }
  const auto& lines = _harness->logLines();
  // The position is kept between calls, so each line is searched once; the matching line is
  // stepped over as well.
  for (; _layoutLinesSeen < lines.size(); ++_layoutLinesSeen)
    if (lines[_layoutLinesSeen].find(LayoutCheck::kLogPrefix) != std::string::npos) return lines[_layoutLinesSeen++];
  return std::nullopt;
}

// Ends the run and drops any wait or gesture. On failure the message set by Fail stays.
void ScriptRunner::Finish(bool ok) {
  _running = false;
  _pending.reset();
  if (ok) _failure.clear();
}

// Only records the reason and returns false, so checks can be written as `condition || Fail(...)`.
// Ending the run is left to the caller.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
  _failure = "line " + std::to_string(c.line) + ": " + c.text + ": " + why;
  return false;
}

// Waits up to `seconds` (rounded to whole frames of 1/60 s) for `pred`; it is looked
// at now and after every frame.
bool ScriptRunner::WaitFor(const ScriptCommand& c, std::function<bool()> pred, float seconds,
                           const std::string& what) {
  // True from this method means either already met, with nothing pending, or a wait now set up in
  // _pending; false is a failure.
  if (_harness->app().quitRequested()) return Fail(c, "the game quit before " + what + " happened");
  if (pred()) return true;
  // Half a second is 30 frames. A limit that rounds to no frames fails right after the one check
  // above.
  int frames = int(seconds / Clock::kFixedStep + 0.5f);
  if (frames <= 0) return Fail(c, what + " did not happen within " + std::to_string(int(seconds)) + " s");
  Pending p;
  p.seconds = frames * double(Clock::kFixedStep);
  // The limit as written in the script is kept for the message; the countdown uses the rounded
  // p.seconds.
  p.limit = seconds;
  p.until = std::move(pred);
  p.what = what;
  _pending = std::move(p);
  return true;
}

void ScriptRunner::StartGesture(Harness::Gesture gesture) {
  Pending p;
  p.gesture = std::move(gesture);
  // The first action happens now, ahead of the next frame, so the gesture must hold at least one
  // action.
  p.gesture.front()();
  p.next = 1;
  _pending = std::move(p);
}

// Without the hook no name is known and commands naming a dialog fail. Checking the name first
// makes a misspelt one fail at once instead of running into the time-out, or passing as
// "no-dialog".
bool ScriptRunner::DialogKnown(const std::string& name) const {
  return _hooks.dialogKnown && _hooks.dialogKnown(name);
}

bool ScriptRunner::RunCommand(const ScriptCommand& c) {
  const auto& w = c.words;
  const std::string& verb = w[0];
  if (verb == "wait") {
    int frames = int(Num(w[1]) / Clock::kFixedStep + 0.5f);
    // A wait shorter than half a frame takes no frame at all, and after a quit there is nothing to
    // wait for.
    if (frames <= 0 || _harness->app().quitRequested()) return true;
    Pending p;
    p.seconds = frames * double(Clock::kFixedStep);
    _pending = std::move(p);
    return true;
  }
  if (verb == "until") {
    // Without a time-out in the script a wait may take 30 s of game time.
    float limit = w.size() > 3 ? Num(w[3]) : 30.0f;
    // A copy, which the predicates capture by value because they are called in later frames, after
    // this method has returned.
    const std::string arg = w[2];
    if (w[1] == "layer")
      return WaitFor(c, [this, arg] { return _hooks.currentLayer && _hooks.currentLayer() == arg; }, limit,
                     "layer " + arg);
    if (w[1] == "dialog") {
      if (!DialogKnown(arg)) return Fail(c, "the game has no dialog \"" + arg + "\"");
      return WaitFor(c, [this, arg] { return _hooks.dialogShown && _hooks.dialogShown(arg); }, limit, "dialog " + arg);
    }
    // A line logged before the wait counts too: the wait ends at once.
    return WaitFor(c, [this, arg] { return _harness->LogContains(arg); }, limit, "log \"" + arg + "\"");
  }
  if (verb == "tap") {
    // The centre is taken once, as the command starts; an object that moves during the tap is not
    // followed.
    auto centre = _harness->ShownCentre(w[1]);
    if (!centre) return Fail(c, _harness->lastError());
    StartGesture(_harness->TapGesture(*centre));
    return true;
  }
  if (verb == "tap-at") {
    StartGesture(_harness->TapGesture(_harness->TopLeftToCanvas({Num(w[1]), Num(w[2])})));
    return true;
  }
  if (verb == "tap-picture") {
    // A missing hook and a hook that returns no point are treated alike.
    auto p = _hooks.picturePixelToCanvas ? _hooks.picturePixelToCanvas({Num(w[1]), Num(w[2])}) : std::nullopt;
    if (!p) return Fail(c, "the current screen shows no picture");
    StartGesture(_harness->TapGesture(*p));
    return true;
  }
  if (verb == "drag") {
    float s = w.size() > 4 ? Num(w[4]) : 0.3f;
    auto start = _harness->ShownCentre(w[1]);
    if (!start) return Fail(c, _harness->lastError());
    StartGesture(_harness->DragGesture(*start, {Num(w[2]), Num(w[3])}, s));
    return true;
  }
  if (verb == "pause" || verb == "resume") {
    bool pause = verb == "pause";
    // Played as a gesture of one action so that a frame passes before the next command sees the
    // result.
    StartGesture({[this, pause] { _harness->app().Pause(pause); }});
    return true;
  }
  if (verb == "shot") {
    // Shots that cannot or should not be taken are passed over, so the same script still runs to
    // its end.
    if (!_hooks.noShots.empty()) {
      std::fprintf(stderr, "script: shot %s skipped: %s\n", w[1].c_str(), _hooks.noShots.c_str());
      return true;
    }
    if (_shotsDir.empty()) return true;
    std::error_code ec;
    // This overload reports through ec instead of throwing. A folder that could not be made shows
    // up as a screenshot that cannot be written.
    std::filesystem::create_directories(_shotsDir, ec);
    // A good return does not yet mean the file is written; that is asked at the next restart or at
    // the end of Run.
    return _harness->ScreenshotInBackground(_shotsDir + "/" + w[1] + ".png") ||
           Fail(c, "the screenshot could not be written");
  }
  if (verb == "restart") {
    if (!_hooks.noRestart.empty()) return Fail(c, "the game cannot start again here: " + _hooks.noRestart);
    // Has to happen before the swap: afterwards _harness is the new game, and the old one's shots
    // could no longer be asked about.
    if (!_harness->FinishScreenshots()) return Fail(c, "a screenshot before it could not be written (the log says which)");
    Harness* next = _hooks.restart ? _hooks.restart() : nullptr;
    if (!next) return Fail(c, "the game could not start again");
    _harness = next;
    _logMark = 0;  // the new game has a log of its own
    _logMarkLine = 0;
    return true;
  }
  if (verb == "quit") {
    // Parse lets quit stand only at the end, so AfterCommand accepts it.
    _harness->app().RequestQuit();
    return true;
  }
  // Parsing refuses unknown commands, so only "expect" is left here.
  return Expect(c);
}

bool ScriptRunner::Expect(const ScriptCommand& c) {
  const auto& w = c.words;
  const std::string& what = w[1];
  if (what == "layer") {
    // Without the hook the name is empty, which matches no layer a script can name.
    std::string cur = _hooks.currentLayer ? _hooks.currentLayer() : "";
    return cur == w[2] || Fail(c, "the current layer is " + (cur.empty() ? "none" : cur));
  }
  if (what == "dialog" || what == "no-dialog") {
    if (!DialogKnown(w[2])) return Fail(c, "the game has no dialog \"" + w[2] + "\"");
    bool shown = _hooks.dialogShown && _hooks.dialogShown(w[2]);
    if (what == "dialog") return shown || Fail(c, "not shown");
    return !shown || Fail(c, "it is shown");
  }
  if (what == "log") return ExpectLog(c);
  if (what == "log-since-launch") return _harness->LogContains(w[2]) || Fail(c, "no such line since the game started");
  GameObject* o = _harness->Find(w[2]);
  // Must come before the null check below, since here a missing object is the success.
  if (what == "missing") return !o || Fail(c, "there is an object at " + w[2]);
  if (!o) return Fail(c, "no object at " + w[2]);
  if (what == "text") {
    auto* t = o->GetComponent<Text>();
    if (!t) return Fail(c, w[2] + " has no Text");
    // Part of the text is enough: "Level 3" matches "Level 3 done".
    return t->text().find(w[3]) != std::string::npos || Fail(c, "the text is \"" + t->text() + "\"");
  }
  bool shown = o->activeInHierarchy();
  // Parsing allows only "yes" or "no" here, so whatever is not "yes" means hidden.
  return shown == (w[3] == "yes") || Fail(c, shown ? "shown" : "not shown");
}

// The log is read forward: each `expect log` looks at the lines after the one the
// previous `expect log` matched, so a line checked again after every case must be
// logged again for every case, while lines logged together can be checked in turn.
bool ScriptRunner::ExpectLog(const ScriptCommand& c) {
  const std::string& text = c.words[2];
  const std::vector<std::string>& lines = _harness->logLines();
  // The mark is capped because a log cleared in the meantime can be shorter than it.
  for (size_t i = std::min(_logMark, lines.size()); i < lines.size(); ++i) {
    if (lines[i].find(text) == std::string::npos) continue;
    // The next search starts behind this line: a match at index 4 sets the mark to 5. Two texts in
    // the same line therefore cannot be matched by two commands.
    _logMark = i + 1;
    _logMarkLine = c.line;
    return true;
  }
  // Script lines count from 1, so 0 stands for no match yet.
  std::string since = _logMarkLine ? "the line matched at script line " + std::to_string(_logMarkLine)
                                   : "the script started";
  // The lines from the mark on have just been searched in vain, so a hit in the whole log must lie
  // before it. The hint tells wrong order from a line that was never logged.
  std::string earlier = _logMark > 0 && _harness->LogContains(text) ? " (it was logged before that)" : "";
  return Fail(c, "no such line in the log since " + since + earlier);
}

}  // namespace eng

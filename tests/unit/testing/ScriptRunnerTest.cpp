/*
 * Plays short scripts through the script runner and checks the numeric outcome together with the
 * wording of the message that comes back. Most tests are tables whose rows go to ExpectOutcome,
 * which plays each script in a new RunnerScene, so no row starts from the layer, dialog or log
 * position another row left behind. One test goes through RunGame instead: it starts the game's
 * executable on a script file and reads the outcome from the exit status and the printed text.
 * Line numbers in the expected messages count from 1 within the whole script, including lines that
 * come from a shared prefix.
 */
#include "engine/testing/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/RunnerScene.h"
#include "tests/support/TempDir.h"

namespace {

// A row serves both the in-process tests and the one that starts the game. The message is searched
// for as a substring, so a row may quote just the telling part of a long one.
struct ScriptCase {
  const char* what;
  std::string script;
  int status;           // 0 held, 1 a line failed, 2 does not parse
  const char* message;  // part of the runner's message ("" when it held)
};

// Plays one row and compares its status and message. A row that should hold must leave the message
// empty, so its own message field is not looked at; any other status needs the row's text
// somewhere in the message.
void ExpectOutcome(const ScriptCase& c) {
  // All rows fail at the same few source lines, so the trace is what tells which row it was.
  SCOPED_TRACE(c.what);
  RunnerScene scene;
  std::string message;
  EXPECT_EQ(scene.Run(c.script, &message), c.status) << message;
  if (c.status == 0) EXPECT_EQ(message, "");
  else EXPECT_NE(message.find(c.message), std::string::npos) << "the message is: " << message;
}

constexpr const char* kStart = "tap Canvas/Layers/TitleLayer/btn_start\n";

// Every check once holding and once failing, with the line that failed named.
TEST(ScriptRunner, EachCheckHoldsWhenTrueAndFailsNamingTheLineWhenNot) {
  const std::string start = kStart;
  const std::string play = start + "expect layer PlayLayer\n";
  // The dialog appears some time after the tap, not with it, so the script waits up to 2 seconds
  // for it. A plain "expect dialog" straight after the tap would come too early.
  const std::string help = start + "until dialog HelpDialog 2\n";
  // Note how "active no" and "missing" differ. Hidden is there but not shown, so "missing" fails
  // on it; Hiden has no object, so "missing" holds and "active no" fails. A misspelt path
  // therefore cannot pass as something that is merely hidden.
  const ScriptCase cases[] = {
      {"layer", "expect layer TitleLayer", 0, ""},
      {"layer, wrong", "expect layer PlayLayer", 1, "line 1: expect layer PlayLayer: the current layer is TitleLayer"},
      {"dialog", help, 0, ""},
      {"dialog, not shown", "expect dialog HelpDialog", 1, "line 1: expect dialog HelpDialog: not shown"},
      {"no-dialog", "expect no-dialog HelpDialog", 0, ""},
      {"no-dialog, shown", help + "expect no-dialog HelpDialog", 1, "line 3: expect no-dialog HelpDialog: it is shown"},
      {"text", "expect text Canvas/Layers/TitleLayer/Caption はじめ", 0, ""},
      {"text, other", "expect text Canvas/Layers/TitleLayer/Caption おわり", 1, "the text is \"はじめる\""},
      {"text, no Text", "expect text Canvas/Layers/TitleLayer/btn_start x", 1, "btn_start has no Text"},
      {"text, no object", "expect text Canvas/Layers/Nowhere x", 1, "no object at Canvas/Layers/Nowhere"},
      {"active yes", "expect active Canvas/Layers/TitleLayer/btn_start yes", 0, ""},
      {"active yes, hidden", "expect active Canvas/Layers/TitleLayer/Hidden yes", 1, "Hidden yes: not shown"},
      {"active no", "expect active Canvas/Layers/PlayLayer/btn_answer no", 0, ""},
      {"active no, shown", play + "expect active Canvas/Layers/PlayLayer/btn_answer no", 1,
       "line 3: expect active Canvas/Layers/PlayLayer/btn_answer no: shown"},
      {"active no, no object", "expect active Canvas/Layers/TitleLayer/Hiden no", 1, "no object at Canvas/Layers/TitleLayer/Hiden"},
      {"missing", "expect missing Canvas/Layers/TitleLayer/Hiden", 0, ""},
      {"missing, there", "expect missing Canvas/Layers/TitleLayer/Hidden", 1, "there is an object at Canvas/Layers/TitleLayer/Hidden"},
      {"log", start + "expect log tapped start", 0, ""},
      {"log, never", start + "expect log tapped quit", 1,
       "line 2: expect log tapped quit: no such line in the log since the script started"},
      {"until layer", start + "until layer PlayLayer 1", 0, ""},
      {"until layer, never", "until layer PlayLayer 1", 1, "line 1: until layer PlayLayer 1: layer PlayLayer did not happen within 1 s"},
      {"until dialog, never", "until dialog HelpDialog 1", 1, "dialog HelpDialog did not happen within 1 s"},
      {"until log", start + "until log tapped 1", 0, ""},
      {"until log, never", "until log tapped 1", 1, "log \"tapped\" did not happen within 1 s"},
      {"tap, not shown", "tap Canvas/Layers/PlayLayer/btn_answer", 1, "Canvas/Layers/PlayLayer/btn_answer is not shown"},
      {"tap, no object", "tap Canvas/Layers/TitleLayer/btn_stop", 1, "no object at Canvas/Layers/TitleLayer/btn_stop"},
      {"drag, no object", "drag Canvas/Nowhere 10 0", 1, "no object at Canvas/Nowhere"},
      {"tap-picture without a picture", "tap-picture 10 10", 1, "the current screen shows no picture"},
  };
  for (const ScriptCase& c : cases) ExpectOutcome(c);
}

// Without this rule a misspelt name would make "no-dialog" hold forever, since a dialog that does
// not exist is never shown. The "until" row expects the same reason and not the time-out message.
TEST(ScriptRunner, ADialogNameTheGameDoesNotHaveFailsEveryDialogCheck) {
  const ScriptCase cases[] = {
      {"dialog", "expect dialog HelpDailog", 1, "line 1: expect dialog HelpDailog: the game has no dialog \"HelpDailog\""},
      {"no-dialog", "expect no-dialog HelpDailog", 1, "the game has no dialog \"HelpDailog\""},
      {"until dialog", "until dialog HelpDailog 5", 1, "the game has no dialog \"HelpDailog\""},
  };
  for (const ScriptCase& c : cases) ExpectOutcome(c);
}

// The log is read forward: a line checked again must have been logged again after
// the line the previous check matched.
TEST(ScriptRunner, ExpectLogReadsOnlyWhatWasLoggedAfterThePreviousMatch) {
  const std::string start = kStart;
  const std::string answer = "tap Canvas/Layers/PlayLayer/btn_answer\n";
  const std::string twice = start + answer + "expect log ### Clear\n" + answer + "expect log ### Clear\n";
  const std::string once = start + answer + "expect log ### Clear\n" + "wait 0.5\n" + "expect log ### Clear\n";
  // The first check moves the reading position past "tapped start", yet the since-launch check
  // still finds it, because it looks from the start of the game and not from the last match.
  const std::string sinceLaunch = start + "expect log tapped start\nexpect log-since-launch tapped start\n";
  const std::string afterRestart = start + "expect log tapped start\nrestart\nexpect log-since-launch tapped start\n";
  const std::string otherLine = start + answer + "expect log ### Clear\nexpect log tapped start\n";
  // One tap logs "### Clear" and then "next case". Matching the first leaves the second still
  // ahead, so both checks hold.
  const std::string together = start + answer + "expect log ### Clear\nexpect log next case\n";
  // The same two log lines asked for in the opposite order: matching "next case" first skips over
  // "### Clear", which then cannot be found.
  const std::string reversed = start + answer + "expect log next case\nexpect log ### Clear\n";
  const ScriptCase cases[] = {
      {"logged for each check", twice, 0, ""},
      {"logged once, checked twice", once, 1,
       "line 5: expect log ### Clear: no such line in the log since the line matched at script line 3 (it was logged "
       "before that)"},
      {"two lines logged together, checked in turn", together, 0, ""},
      {"two lines logged together, checked the other way", reversed, 1,
       "line 4: expect log ### Clear: no such line in the log since the line matched at script line 3"},
      {"an earlier line, checked since launch", sinceLaunch, 0, ""},
      {"since launch is since the last start", afterRestart, 1,
       "line 4: expect log-since-launch tapped start: no such line since the game started"},
      {"a line from before the previous check", otherLine, 1, "line 4: expect log tapped start: no such line"},
  };
  for (const ScriptCase& c : cases) ExpectOutcome(c);
}

TEST(ScriptRunner, AGameThatQuitsBeforeTheLastCommandFailsTheScriptAtTheLineItStopped) {
  const ScriptCase cases[] = {
      {"quit with commands left", "wait 0.1\ntap Canvas/Layers/TitleLayer/btn_quit\nwait 1\nexpect layer PlayLayer", 1,
       "line 2: tap Canvas/Layers/TitleLayer/btn_quit: the game quit here; 2 command(s) from line 3 on were not run"},
      {"quit on the last command", "wait 0.1\ntap Canvas/Layers/TitleLayer/btn_quit", 0, ""},
      {"the script's own quit", "expect layer TitleLayer\nquit\n# done\n", 0, ""},
      {"quit, then restart", "tap Canvas/Layers/TitleLayer/btn_quit\nrestart\nexpect layer TitleLayer", 0, ""},
  };
  for (const ScriptCase& c : cases) ExpectOutcome(c);
}

TEST(ScriptRunner, ALineThatDoesNotParseIsNamedWithItsNumber) {
  const ScriptCase cases[] = {
      {"unknown command", "wait 1\njump 3", 2, "line 2: unknown command \"jump\": jump 3"},
      {"wait without seconds", "wait", 2, "line 1: wrong number of arguments"},
      {"wait for words", "wait soon", 2, "wait needs seconds"},
      {"until what", "until screen Title", 2, "until layer|dialog|log"},
      {"until, bad time-out", "until layer Title soon", 2, "the time-out must be seconds"},
      {"tap-at, one number", "tap-at 10", 2, "wrong number of arguments"},
      {"tap-picture, words", "tap-picture x y", 2, "tap-picture needs two numbers"},
      {"drag without numbers", "drag Canvas/Layers left 0", 2, "drag PATH DX DY [S]"},
      {"unknown expectation", "expect colour red", 2, "unknown expectation \"colour\""},
      {"active without yes or no", "expect active Canvas/Layers maybe", 2, "expect active PATH yes|no"},
      {"missing without a path", "expect missing", 2, "wrong number of arguments"},
      {"missing with two paths", "expect missing Canvas/A Canvas/B", 2, "expect missing PATH"},
      {"log without text", "expect log", 2, "missing argument"},
      {"log since launch without text", "expect log-since-launch", 2, "missing argument"},
      {"text without text", "expect text Canvas/Layers/TitleLayer/Caption", 2, "missing argument"},
      {"commands after quit", "# end\nquit\nwait 1", 2, "line 2: quit ends a script"},
  };
  for (const ScriptCase& c : cases) ExpectOutcome(c);
}

// The game itself: its exit status and the line it prints for each outcome.
struct CliRun {
  // Stays -1 when the game could not be started or did not exit normally, which matches none of
  // the expected statuses 0, 1 and 2.
  int status = -1;
  std::string output;
};
CliRun RunGame(const TempDir& dir, const std::string& script) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game opens it.
  std::ofstream(dir / "script.txt") << script;
  // popen reads standard output alone, so 2>&1 is needed to see messages printed on standard error
  // as well. The data folder lies inside the row's own directory, which keeps saved state from
  // passing between runs.
  std::string command = std::string(JIKENBO_GAME) + " --headless --script " + (dir / "script.txt") + " --data-dir " +
                        (dir / "data") + " 2>&1";
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  // The output is read to its end before pclose. Waiting for the game first could block both sides
  // once it had written more than the pipe holds.
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  // pclose waits for the process and returns a packed wait status, not the exit code. On Linux an
  // exit code of 2 arrives as 512, so it has to be unpacked before it can be compared.
  int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(ScriptRunner, TheGameExitsWithTheScriptsOutcome) {
  const ScriptCase cases[] = {
      {"held", "expect layer SplashLayer\nexpect no-dialog ConfigDialog\nexpect missing Canvas/Layers/NoSuchLayer", 0,
       "script passed: 3 commands"},
      {"a check failed", "wait 0.1\nexpect layer TopLayer", 1, "script failed: line 2: expect layer TopLayer: the current layer is SplashLayer"},
      {"a dialog the game lacks", "expect no-dialog ConfigDailog", 1,
       "script failed: line 1: expect no-dialog ConfigDailog: the game has no dialog \"ConfigDailog\""},
      {"a path that is not there", "expect active Canvas/Layers/SplashLayr no", 1, "no object at Canvas/Layers/SplashLayr"},
      {"does not parse", "wait 1\nexpect layr TopLayer", 2, "script: line 2: unknown expectation \"layr\""},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Made inside the loop so that each row has its own script file and data folder, and kept
    // until the row's checks are done.
    TempDir dir;
    CliRun run = RunGame(dir, c.script);
    EXPECT_EQ(run.status, c.status) << run.output;
    // The text is looked for in the whole output, among whatever else the game prints. Unlike
    // ExpectOutcome, this also checks the message of the row that holds.
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

TEST(ScriptRunner, ALayoutFaultFailsTheScriptAtTheLineThatShowedIt) {
  RunnerScene scene;
  // Must be set before Run, since the fault is to show up while the script plays.
  scene.spillOnAnswer = true;
  std::string message;
  std::string script = std::string(kStart) + "tap Canvas/Layers/PlayLayer/btn_answer\nwait 0.1";
  EXPECT_EQ(scene.Run(script, &message), 1);
  EXPECT_NE(message.find("line 2: tap Canvas/Layers/PlayLayer/btn_answer: Layout: Canvas/Layers/PlayLayer/Caption spills"),
            std::string::npos)
      << message;
}

}  // namespace

// The script runner stepped one frame at a time, as the browser page drives it: the
// same commands and checks as Run, with the frames' real time in the waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "tests/support/RunnerScene.h"

namespace {

struct Outcome {
  bool passed = false;
  std::string failure;
  int frames = 0;
  int steps = 0;  // Step calls that returned true
};

// Begin, then Step(dt) while the script runs, as the page does on its animation frames.
Outcome Stepped(const std::string& script, float dt, const std::function<void(eng::ScriptHooks&)>& adjust = {}) {
  RunnerScene scene;
  eng::ScriptHooks hooks = scene.Hooks();
  if (adjust) adjust(hooks);
  eng::ScriptRunner runner(scene.harness(), hooks, "");
  EXPECT_TRUE(runner.Parse(script)) << runner.parseError();
  Outcome o;
  bool running = runner.Begin();
  for (int guard = 0; running && guard < 100000; ++guard) {
    running = runner.Step(dt);
    if (running) ++o.steps;
  }
  EXPECT_FALSE(runner.running());
  EXPECT_FALSE(runner.Step(dt)) << "a script that ended stays ended";
  o.passed = runner.passed();
  o.failure = runner.failure();
  o.frames = scene.frames;
  return o;
}

Outcome RunAtOnce(const std::string& script) {
  RunnerScene scene;
  eng::ScriptRunner runner(scene.harness(), scene.Hooks(), "");
  EXPECT_TRUE(runner.Parse(script)) << runner.parseError();
  Outcome o;
  o.passed = runner.Run();
  EXPECT_EQ(o.passed, runner.passed());
  o.failure = runner.failure();
  o.frames = scene.frames;
  return o;
}

const std::string kStart = "tap Canvas/Layers/TitleLayer/btn_start\n";

// Frames of 1/60 s: stepping gives what Run gives, frame for frame, and both take the
// frames each command has always taken (a tap two, a wait its seconds, a drag one per
// 1/60 s of its length and two more, an until as many as it waits).
TEST(ScriptStep, FramesOfASixtiethGiveRunsOutcomeFrameForFrame) {
  struct Case {
    const char* what;
    std::string script;
    bool passed;
    const char* failure;  // part of it
    int frames;
  };
  const Case cases[] = {
      {"checks only", "expect layer TitleLayer\nexpect no-dialog HelpDialog", true, "", 0},
      {"a tap", kStart + "expect layer PlayLayer", true, "", 2},
      {"a wait", "wait 0.5", true, "", 30},
      {"a short wait", "wait 0.001", true, "", 0},
      {"pause and resume", "pause\nresume", true, "", 2},
      {"a drag", "drag Canvas/Layers/TitleLayer/Caption 20 0 0.1", true, "", 8},
      {"until, at once", "until layer TitleLayer 5", true, "", 0},
      {"until the dialog", kStart + "until dialog HelpDialog 2", true, "", 2 + 30},
      {"until, time-out", "until layer PlayLayer 1", false, "line 1: until layer PlayLayer 1: layer PlayLayer did not happen within 1 s", 60},
      {"a failing check after frames", kStart + "wait 0.1\nexpect layer TitleLayer", false,
       "line 3: expect layer TitleLayer: the current layer is PlayLayer", 8},
      {"the game quits early", "tap Canvas/Layers/TitleLayer/btn_quit\nwait 1\nexpect layer TitleLayer", false,
       "line 1: tap Canvas/Layers/TitleLayer/btn_quit: the game quit here; 2 command(s) from line 2 on were not run", 2},
      {"the script's quit", kStart + "quit", true, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome run = RunAtOnce(c.script);
    Outcome stepped = Stepped(c.script, eng::Clock::kFixedStep);
    EXPECT_EQ(run.passed, c.passed) << run.failure;
    EXPECT_NE(run.failure.find(c.failure), std::string::npos) << run.failure;
    EXPECT_EQ(run.frames, c.frames);
    EXPECT_EQ(stepped.passed, run.passed);
    EXPECT_EQ(stepped.failure, run.failure);
    EXPECT_EQ(stepped.frames, run.frames);
    EXPECT_EQ(stepped.steps, std::max(0, stepped.frames - 1)) << "one game frame per step, the last one ending the script";
  }
}

// The page's frames come at the display's pace: a wait counts their time, not their number,
// and the game moves by the same time in each.
TEST(ScriptStep, WaitsCountTheFramesTime) {
  struct Case {
    const char* what;
    std::string script;
    float dt;
    bool passed;
    const char* failure;
    int frames;
  };
  const Case cases[] = {
      {"a second in quarters", "wait 1", 0.25f, true, "", 4},
      {"a second in tenths", "wait 1", 0.1f, true, "", 10},
      {"a time-out in halves", "until layer PlayLayer 1", 0.5f, false, "layer PlayLayer did not happen within 1 s", 2},
      // The dialog comes 0.5 s of game time after the tap: five frames of 0.1 s after the two of the tap.
      {"the game's delays in game time", kStart + "until dialog HelpDialog 5", 0.1f, true, "", 2 + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome o = Stepped(c.script, c.dt);
    EXPECT_EQ(o.passed, c.passed) << o.failure;
    EXPECT_NE(o.failure.find(c.failure), std::string::npos) << o.failure;
    EXPECT_EQ(o.frames, c.frames);
  }
}

// Where the game cannot take screenshots or start again (the page), `shot` is skipped
// with a line saying so and `restart` fails naming the line and the reason.
TEST(ScriptStep, ShotIsSkippedAndRestartRefusedWhereTheyCannotWork) {
  auto page = [](eng::ScriptHooks& hooks) {
    hooks.noShots = "no screenshots here";
    hooks.noRestart = "one game per page";
    hooks.restart = []() -> eng::Harness* { return nullptr; };
  };

  testing::internal::CaptureStderr();
  Outcome shot = Stepped("shot title\n" + kStart + "shot play\nexpect layer PlayLayer", eng::Clock::kFixedStep, page);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(shot.passed) << shot.failure;
  EXPECT_NE(err.find("script: shot title skipped: no screenshots here"), std::string::npos) << err;
  EXPECT_NE(err.find("script: shot play skipped: no screenshots here"), std::string::npos) << err;

  Outcome restart = Stepped(kStart + "restart\nexpect layer TitleLayer", eng::Clock::kFixedStep, page);
  EXPECT_FALSE(restart.passed);
  EXPECT_EQ(restart.failure, "line 2: restart: the game cannot start again here: one game per page");
}

}  // namespace

/*
 * Checks how a sequence lays its steps out on one timeline and plays them as TweenManager::Update
 * feeds it time. A test builds its own manager, adds the steps before the sequence starts, then
 * compares the moved floats and the logged callbacks after chosen time steps. Tweens made by Move
 * run linearly, so 5 out of 10 means that half of the step's time has passed. Several tests cross
 * the whole timeline in one long Update, which must give the same order of events as many short
 * ones.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "tests/unit/tween/TweenTestHelpers.h"

using namespace eng;
using tweentest::CallLog;
using tweentest::Move;
using Calls = std::vector<std::string>;

namespace {

TEST(Sequence, AppendPlacesStepsOneAfterAnother) {
  TweenManager tweens;
  float x = 0, y = 0;
  auto seq = tweens.Sequence(nullptr);
  seq->Append(Move(tweens, x, 10, 1))->Append(Move(tweens, y, 5, 0.5f));
  EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(y, 0);
  // Now at 1.25 s: x ended at 1 s and y is 0.25 s into its 0.5 s. The time left over from one step
  // goes on into the next within the same frame.
  tweens.Update(0.75f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 2.5f);
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(y, 5);
  EXPECT_FALSE(seq->IsActive());
}

TEST(Sequence, JoinRunsBesideTheLastAppendedStepAndTheNextAppendWaitsForBoth) {
  TweenManager tweens;
  float x = 0, y = 0, z = 0;
  auto seq = tweens.Sequence(nullptr);
  // y shares x's start at 0 and ends first, so z starts at 1 s, the end of the longer of the two.
  seq->Append(Move(tweens, x, 10, 1))->Join(Move(tweens, y, 10, 0.5f))->Append(Move(tweens, z, 10, 1));
  EXPECT_FLOAT_EQ(seq->Duration(), 2);
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_FLOAT_EQ(y, 5);
  tweens.Update(1.25f);
  EXPECT_FLOAT_EQ(y, 10);
  EXPECT_FLOAT_EQ(z, 5);
}

TEST(Sequence, InsertPlacesAStepAtItsTimeAndJoinFollowsIt) {
  TweenManager tweens;
  float x = 0, y = 0, z = 0;
  auto seq = tweens.Sequence(nullptr);
  // Insert leaves a gap from 1 s to 2 s. Join takes the start of the step added last, here 2 s, so
  // z ends at 3 s and sets the length.
  seq->Append(Move(tweens, x, 10, 1))->Insert(2, Move(tweens, y, 10, 0.5f))->Join(Move(tweens, z, 10, 1));
  EXPECT_FLOAT_EQ(seq->Duration(), 3);
  tweens.Update(1.5f);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(z, 0);
  tweens.Update(0.75f);
  EXPECT_FLOAT_EQ(y, 5);
  EXPECT_FLOAT_EQ(z, 2.5f);
}

TEST(Sequence, IntervalsLeaveGapsBeforeAndAfter) {
  TweenManager tweens;
  float x = 0;
  CallLog log;
  auto seq = tweens.Sequence(nullptr);
  // The prepended interval shifts what is already placed: x runs from 0.5 s to 1.5 s, and the
  // callback falls on 2.5 s after the 1 s gap.
  seq->Append(Move(tweens, x, 10, 1))->AppendInterval(1)->AppendCallback(log.Add("late"))->PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
  tweens.Update(0.5f);
  EXPECT_EQ(x, 0);
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(x, 5);
  // At 2.4 s the callback is still 0.1 s away.
  tweens.Update(1.4f);
  EXPECT_TRUE(log.calls.empty());
  tweens.Update(0.1f);
  EXPECT_EQ(log.calls, Calls{"late"});
}

TEST(Sequence, AStepsOwnDelayMovesItsPlace) {
  TweenManager tweens;
  float x = 0;
  auto seq = tweens.Sequence(nullptr);
  // The delay becomes part of the step's place, so the sequence is 0.5 + 1 = 1.5 s long.
  seq->Append(Move(tweens, x, 10, 1)->SetDelay(0.5f));
  EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
  tweens.Update(0.5f);
  EXPECT_EQ(x, 0);
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(x, 5);
}

TEST(Sequence, StepsAtTheSameTimeRunInTheOrderTheyWereAdded) {
  // Short frames reach the two busy times, 0 and 1 s, in separate updates, while the 10 s frame
  // crosses both at once. The order must not depend on that.
  for (float dt : {1.f / 60, 10.f}) {
    TweenManager tweens;
    float x = 0;
    CallLog log;
    auto seq = tweens.Sequence(nullptr);
    // "first" is inserted at 0 but added after the tween, so it logs after the tween's start. At 1
    // s the tween's end comes before b, c and d for the same reason.
    seq->Append(Move(tweens, x, 10, 1)->OnStart(log.Add("tween start"))->OnComplete(log.Add("tween end")))
        ->AppendCallback(log.Add("b"))
        ->InsertCallback(1, log.Add("c"))
        ->InsertCallback(0, log.Add("first"))
        ->InsertCallback(1, log.Add("d"));
    // The limit of 200 frames keeps the test from hanging if the sequence never ends; 1 s takes
    // about 60 short frames.
    for (int i = 0; i < 200 && seq->IsActive(); ++i) tweens.Update(dt);
    EXPECT_EQ(log.calls, (Calls{"tween start", "first", "tween end", "b", "c", "d"})) << "dt " << dt;
  }
}

TEST(Sequence, OneLongFrameRunsEveryStepInTimeOrder) {
  TweenManager tweens;
  float x = 0, y = 0;
  std::vector<std::string> seen;
  auto note = [&](std::string what) {
    // The text is copied because note has returned by the time the callback runs; x and y stay
    // references, so they are read at the moment of the call.
    return [&, what] { seen.push_back(what + " x=" + std::to_string(int(x)) + " y=" + std::to_string(int(y))); };
  };
  auto seq = tweens.Sequence(nullptr);
  seq->Append(Move(tweens, x, 10, 1))
      ->InsertCallback(0.5f, note("half"))
      ->AppendCallback(note("one"))
      ->Append(Move(tweens, y, 10, 1))
      ->InsertCallback(1.5f, note("one and a half"))
      ->OnComplete(note("done"));
  // Tweens have to be brought up to each callback's own time before it runs. Moving x straight to
  // its end would make "half" see 10 instead of 5.
  tweens.Update(10);
  EXPECT_EQ(seen, (Calls{"half x=5 y=0", "one x=10 y=0", "one and a half x=10 y=5", "done x=10 y=10"}));
}

TEST(Sequence, OneLongFrameEndsOverlappingStepsInTheOrderTheyFinish) {
  TweenManager tweens;
  float x = 0, y = 0;
  CallLog log;
  auto seq = tweens.Sequence(nullptr);
  // The long tween runs from 0 to 3 s and the short one from 0.5 s to 1.2 s, so the order of the
  // ends is the reverse of the order of adding.
  seq->Append(Move(tweens, x, 10, 3)->OnComplete(log.Add("long ends")))
      ->Insert(0.5f, Move(tweens, y, 10, 0.7f)->OnComplete(log.Add("short ends")))
      ->InsertCallback(1, log.Add("one"));
  tweens.Update(10);
  EXPECT_EQ(log.calls, (Calls{"one", "short ends", "long ends"}));
}

TEST(Sequence, RestartLoopsRunEveryStepAgainFromTheStart) {
  TweenManager tweens;
  float x = 0;
  CallLog log;
  auto seq = tweens.Sequence(nullptr);
  seq->AppendCallback(log.Add("go"))
      ->Append(Move(tweens, x, 10, 1))
      ->Append(Move(tweens, x, 20, 1))  // starts where the first left x
      ->AppendCallback(log.Add("end"))
      ->SetLoops(2);
  tweens.Update(1.5f);
  EXPECT_FLOAT_EQ(x, 15);
  tweens.Update(0.75f);  // 0.25 into the second loop: the first tween again, from 0
  EXPECT_FLOAT_EQ(x, 2.5f);
  // The first loop ends at 2 s, and crossing into the second runs the callback at its time 0 again
  // in the same frame.
  EXPECT_EQ(log.calls, (Calls{"go", "end", "go"}));
  tweens.Update(10);
  EXPECT_FLOAT_EQ(x, 20);
  EXPECT_EQ(log.calls, (Calls{"go", "end", "go", "end"}));
}

TEST(Sequence, YoyoLoopsPlayTheTimelineBackwards) {
  TweenManager tweens;
  float x = 0, y = 0;
  CallLog log;
  auto seq = tweens.Sequence(nullptr);
  seq->Append(Move(tweens, x, 10, 1))
      ->InsertCallback(0.5f, log.Add("half"))
      ->Append(Move(tweens, y, 10, 1))
      ->AppendCallback(log.Add("turn"))  // crossed once at the turning point
      ->SetLoops(2, LoopType::Yoyo);
  // The way back starts at 2 s, so 2.5 s stands at 1.5 s on the timeline: x is still at its end
  // and y is halfway.
  tweens.Update(2.5f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 5);
  // At 3.5 s the timeline stands at 0.5 s, and "half" has been crossed a second time, now from the
  // other side.
  tweens.Update(1);
  EXPECT_EQ(y, 0);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(log.calls, (Calls{"half", "turn", "half"}));
  tweens.Update(1);
  EXPECT_EQ(x, 0);
  EXPECT_FALSE(seq->IsActive());
}

TEST(Sequence, IncrementalLoopsCarryOnFromWhereTheLastLoopEnded) {
  for (bool relative : {true, false}) {
    TweenManager tweens;
    float x = 0, y = 0;
    auto seq = tweens.Sequence(nullptr);
    // A staircase: right 10, up 5, again and again.
    seq->Append(Move(tweens, x, 10, 1)->SetRelative(relative))
        ->Append(Move(tweens, y, 5, 1)->SetRelative(relative))
        ->SetLoops(3, LoopType::Incremental);
    // A loop lasts 2 s and gains 10 in x and 5 in y. After 2.5 s x is 10 + 5, and absolute ends
    // must move on by the same gain as relative ones.
    tweens.Update(2.5f);
    EXPECT_FLOAT_EQ(x, 15) << "relative " << relative;
    EXPECT_FLOAT_EQ(y, 5);
    tweens.Update(10);
    EXPECT_FLOAT_EQ(x, 30);
    EXPECT_FLOAT_EQ(y, 15);
  }
}

TEST(Sequence, NestedSequencesPlayInsideTheirParentWithTheirOwnLoops) {
  TweenManager tweens;
  float x = 0, y = 0;
  CallLog log;
  auto inner = tweens.Sequence(nullptr);
  // Two loops of 1 s make the inner sequence count as 2 s in its parent.
  inner->Append(Move(tweens, x, 10, 1))->AppendCallback(log.Add("inner"))->SetLoops(2);
  auto outer = tweens.Sequence(nullptr);
  outer->AppendCallback(log.Add("outer start"))
      ->Append(inner)
      ->Append(Move(tweens, y, 10, 1))
      ->AppendCallback(log.Add("outer end"));
  EXPECT_FLOAT_EQ(outer->Duration(), 3);
  // The inner sequence is halfway through its second loop, so x has gone back to 0 and climbed to
  // 5, and its callback has run once.
  tweens.Update(1.5f);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(log.calls, (Calls{"outer start", "inner"}));
  tweens.Update(1);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 5);
  tweens.Update(10);
  EXPECT_EQ(log.calls, (Calls{"outer start", "inner", "inner", "outer end"}));
  EXPECT_FALSE(inner->IsActive());
}

TEST(Sequence, NestedSequenceFilledAfterBeingPlacedStillGetsItsLength) {
  TweenManager tweens;
  float x = 0, y = 0;
  auto outer = tweens.Sequence(nullptr);
  auto inner = tweens.Sequence(nullptr);
  // The inner sequence has no length yet. The outer one must therefore look at it again when the
  // next step is appended, or y would start at 0 together with x.
  outer->Append(inner);
  inner->Append(Move(tweens, x, 10, 1));
  outer->Append(Move(tweens, y, 10, 1));  // after the inner one, which is 1 s long now
  tweens.Update(1.5f);
  EXPECT_FLOAT_EQ(x, 10);
  EXPECT_FLOAT_EQ(y, 5);
}

TEST(Sequence, EaseAppliesToTheWholeTimeline) {
  TweenManager tweens;
  float x = 0;
  auto seq = tweens.Sequence(nullptr);
  // The ease bends the position on the timeline, not the tween: halfway through, the timeline
  // stands at 0.5^2 = 0.25 s, where the linear tween gives 2.5.
  seq->Append(Move(tweens, x, 10, 1))->SetEase(Ease::InQuad);
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(x, 2.5f);
}

TEST(Sequence, DrivesItsTweensAloneAndTakesNoStepsOnceStarted) {
  TweenManager tweens;
  float x = 0, y = 0;
  auto seq = tweens.Sequence(nullptr);
  auto tween = Move(tweens, x, 10, 1);
  seq->PrependInterval(1)->Append(tween);
  EXPECT_TRUE(tween->IsNested());
  tweens.Update(0.5f);
  EXPECT_EQ(x, 0);  // the manager does not run it on its own
  auto late = Move(tweens, y, 10, 1);
  seq->Append(late);  // refused (logged): the sequence already plays
  EXPECT_FALSE(late->IsNested());
  EXPECT_FLOAT_EQ(seq->Duration(), 2);
  // The sequence stands at 1.5 s, halfway through x, which starts after the 1 s interval.
  tweens.Update(1);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(y, 10);  // the refused tween simply played by itself
}

TEST(Sequence, RefusesTweensThatCannotBeItsSteps) {
  TweenManager tweens;
  float x = 0;
  // The update after this makes it a tween that has already started, which is one of the reasons
  // to be refused.
  auto running = Move(tweens, x, 10, 1);
  tweens.Update(0.1f);
  auto seq = tweens.Sequence(nullptr);
  auto other = tweens.Sequence(nullptr);
  auto taken = Move(tweens, x, 10, 1);
  other->Append(taken);
  // In turn: already started, already a step of `other`, null, and the sequence itself. A refused
  // Append still returns the sequence, so the chain goes on.
  seq->Append(running)->Append(taken)->Append(nullptr)->Append(seq);
  other->Append(seq);
  seq->Append(other);  // would put `other` inside itself
  EXPECT_EQ(seq->Duration(), 0);
  EXPECT_FALSE(running->IsNested());
  EXPECT_TRUE(seq->IsNested());
}

TEST(Sequence, CompleteRunsTheStepsLeftInOrder) {
  TweenManager tweens;
  float x = 0, y = 0;
  CallLog log;
  auto seq = tweens.Sequence(nullptr);
  seq->Append(Move(tweens, x, 10, 1))
      ->InsertCallback(0.2f, log.Add("early"))
      ->InsertCallback(0.5f, log.Add("a"))
      ->Append(Move(tweens, y, 10, 1))
      ->AppendCallback(log.Add("b"))
      ->OnComplete(log.Add("complete"));
  tweens.Update(0.25f);
  // Runs what lies after 0.25 s at once, without waiting for an update. "early" at 0.2 s has
  // already run and must not run again.
  seq->Complete();
  EXPECT_EQ(log.calls, (Calls{"early", "a", "b", "complete"}));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
}

TEST(Sequence, OfCallbacksOnlyRunsThemOnTheNextUpdate) {
  TweenManager tweens;
  CallLog log;
  auto seq = tweens.Sequence(nullptr);
  seq->AppendCallback(log.Add("a"))->AppendCallback(log.Add("b"))->OnComplete(log.Add("done"));
  EXPECT_TRUE(log.calls.empty());
  // A sequence of length 0 needs an update but no time, so a step of 0 starts and ends it.
  tweens.Update(0);
  EXPECT_EQ(log.calls, (Calls{"a", "b", "done"}));
  EXPECT_FALSE(seq->IsActive());
}

}  // namespace

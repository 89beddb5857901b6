/*
 * Checks a single tween from creation to its end: it waits for the next Update, sits out its
 * delay, reads its start value, then writes eased values until its loops are done. Time moves only
 * through Update and RunFrames, so results do not depend on a clock. Most tests use Move for a
 * linear tween on a float; those that need the default ease, other value types, or the Value and
 * Shake tweens call the manager directly.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/TweenManager.h"
#include "tests/unit/tween/TweenTestHelpers.h"

using namespace eng;
using tweentest::CallLog;
using tweentest::Move;
using tweentest::RunFrames;

namespace {

TEST(Tween, StartsOnTheNextUpdateAndAdvancesByItsDt) {
  TweenManager tweens;
  float x = 0;
  int sets = 0;
  // The getter supplies the start value and the setter receives each new one. Counting the sets
  // shows that making a tween writes nothing.
  auto tween = tweens.To(nullptr, [&] { return x; }, [&](float v) { x = v; ++sets; }, 10, 1)
                   ->SetEase(Ease::Linear);
  EXPECT_EQ(sets, 0);
  EXPECT_TRUE(tweens.AnyActive());
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(x, 5.f);
  EXPECT_FLOAT_EQ(tween->Elapsed(), 0.5f);
}

TEST(Tween, OfLengthZeroCompletesOnTheNextUpdate) {
  // With a step of 0 the tween has neither length nor elapsed time, yet it must still finish and
  // not divide one by the other.
  for (float dt : {0.f, 1.f / 60}) {
    TweenManager tweens;
    float x = 0;
    int completes = 0;
    auto tween = Move(tweens, x, 10, 0)->OnComplete([&] { ++completes; });
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(completes, 0);
    tweens.Update(dt);
    EXPECT_EQ(x, 10.f) << "dt " << dt;
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween->IsActive());
    // A finished tween must not complete a second time.
    tweens.Update(dt);
    EXPECT_EQ(completes, 1);
  }
}

TEST(Tween, DefaultEaseIsOutQuad) {
  TweenManager tweens;
  float x = 0;
  // No ease is set here. Halfway, OutQuad gives 1 - 0.5^2 = 0.75, where a linear tween would give
  // 5.
  tweens.To(nullptr, [&] { return x; }, [&](float v) { x = v; }, 10, 1);
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST(Tween, ReadsItsStartValueWhenTheDelayIsOver) {
  TweenManager tweens;
  float x = 0;
  int starts = 0;
  Move(tweens, x, 10, 1)->SetDelay(0.5f)->OnStart([&] { ++starts; });
  tweens.Update(0.3f);
  EXPECT_EQ(starts, 0);
  x = 4;  // someone else moves the value while the tween waits
  // The delay ends exactly here, so the tween starts and reads 4, with no time left over to move.
  tweens.Update(0.2f);
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(x, 4.f);
  // Halfway from 4 to 10 is 7; a start value read at creation would have given 5.
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(x, 7.f);
}

TEST(Tween, RelativeEndIsAnOffsetFromTheStart) {
  TweenManager tweens;
  float x = 3;
  Move(tweens, x, 10, 1)->SetRelative();
  tweens.Update(2);
  EXPECT_FLOAT_EQ(x, 13.f);
}

TEST(Tween, OneLongFrameLeavesItAtTheEndWithEachCallbackOnce) {
  TweenManager tweens;
  float x = 0;
  CallLog log;
  Move(tweens, x, 10, 1)
      ->SetDelay(0.5f)
      ->OnStart(log.Add("start"))
      ->OnComplete(log.Add("complete"));
  // One frame covers the delay, the start and the end, and each callback still runs once and in
  // order.
  tweens.Update(30);
  EXPECT_EQ(x, 10.f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"start", "complete"}));
  EXPECT_FALSE(tweens.AnyActive());
}

TEST(Tween, FramesOfASixtiethAddUpToItsDurationExactly) {
  TweenManager tweens;
  float x = 0;
  int completes = 0;
  Move(tweens, x, 10, 1)->OnComplete([&] { ++completes; });
  // 1/60 has no exact float value, so the 60 steps may add up to slightly less than 1. The tween
  // must still count as finished on frame 60.
  for (int frame = 1; frame <= 60; ++frame) tweens.Update(1.f / 60);
  EXPECT_EQ(completes, 1);  // on frame 60, not 61
  EXPECT_EQ(x, 10.f);
}

TEST(Tween, LoopsRestartGoBackAndForthOrAddUp) {
  struct Case { LoopType type; int loops; float time; float expected; };
  // At 1.25 s the second loop is a quarter done: Restart gives 2.5 and Yoyo 10 - 2.5 = 7.5.
  // Incremental at 2.25 s is two full gains and a quarter, 22.5. Past the end, Yoyo stops at 0
  // after an even number of loops and at 10 after an odd one.
  const Case cases[] = {
      {LoopType::Restart, 3, 0.5f, 5},      {LoopType::Restart, 3, 1.25f, 2.5f},
      {LoopType::Restart, 3, 2.75f, 7.5f},  {LoopType::Restart, 3, 9, 10},
      {LoopType::Yoyo, 3, 0.5f, 5},         {LoopType::Yoyo, 3, 1.25f, 7.5f},
      {LoopType::Yoyo, 2, 9, 0},            {LoopType::Yoyo, 3, 9, 10},
      {LoopType::Incremental, 3, 0.5f, 5},  {LoopType::Incremental, 3, 1.5f, 15},
      {LoopType::Incremental, 3, 2.25f, 22.5f}, {LoopType::Incremental, 3, 9, 30},
  };
  for (const Case& c : cases) {
    TweenManager tweens;
    float x = 0;
    Move(tweens, x, 10, 1)->SetLoops(c.loops, c.type);
    tweens.Update(c.time);
    EXPECT_NEAR(x, c.expected, 1e-4f)
        << "type " << static_cast<int>(c.type) << " loops " << c.loops << " at " << c.time;
  }
}

TEST(Tween, YoyoPlaysItsEaseBackwards) {
  TweenManager tweens;
  float x = 0;
  Move(tweens, x, 10, 1)->SetEase(Ease::InQuad)->SetLoops(2, LoopType::Yoyo);
  tweens.Update(1.25f);  // a quarter into the way back is the forward curve at 0.75
  // That is 5.625. Easing the way back as a movement of its own would give 10 * (1 - 0.25^2) =
  // 9.375 instead.
  EXPECT_NEAR(x, 10 * 0.75f * 0.75f, 1e-4f);
}

TEST(Tween, EveryLoopEndsWithAStepCompleteAndTheLastWithComplete) {
  TweenManager tweens;
  float x = 0;
  CallLog log;
  Move(tweens, x, 10, 0.5f)
      ->SetLoops(3)
      ->OnStepComplete(log.Add("step"))
      ->OnComplete(log.Add("complete"));
  // The three loops take 1.5 s, so 2 s of frames also shows that nothing more is logged after the
  // end.
  RunFrames(tweens, 2);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"step", "step", "step", "complete"}));
}

TEST(Tween, InfiniteLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
  TweenManager tweens;
  float x = 0;
  int completes = 0;
  auto tween = Move(tweens, x, 10, 1)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { ++completes; });
  RunFrames(tweens, 101.5f);  // in loop 102, which runs backwards
  EXPECT_TRUE(tween->IsActive());
  // The tolerance is wide because rounding adds up over about 6090 frames.
  EXPECT_NEAR(x, 5, 1e-2f);
  // The current loop runs backwards, so its end is 0 and not 10.
  tween->Complete();
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_NEAR(x, 0, 1e-4f);
}

TEST(Tween, PausedTweensHoldStillAndDoNotCountAsActive) {
  TweenManager tweens;
  float x = 0;
  auto tween = Move(tweens, x, 10, 1);
  tweens.Update(0.5f);
  tween->Pause();
  // A paused tween is still alive, which IsActive on the tween reports, but the manager's
  // AnyActive leaves it out.
  EXPECT_FALSE(tweens.AnyActive());
  EXPECT_FALSE(tween->IsPlaying());
  EXPECT_TRUE(tween->IsActive());
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(x, 5.f);
  tween->Play();
  // The paused 0.25 s does not count: 0.5 + 0.25 makes 0.75 s, hence 7.5.
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST(Tween, CompleteAndKillWithCompleteJumpToTheEndOnce) {
  for (bool viaKill : {false, true}) {
    TweenManager tweens;
    float x = 0;
    CallLog log;
    auto tween = Move(tweens, x, 10, 1)->OnStart(log.Add("start"))->OnComplete(log.Add("complete"));
    tweens.Update(0.2f);
    if (viaKill) tween->Kill(true); else tween->Complete();
    EXPECT_EQ(x, 10.f);
    EXPECT_FALSE(tween->IsActive());
    tweens.Update(1);
    // Completing a finished tween does nothing, so neither callback is logged twice.
    tween->Complete();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"start", "complete"}));
  }
}

TEST(Tween, CompletingBeforeTheFirstUpdateStillReadsTheStart) {
  TweenManager tweens;
  float x = 2;
  // Complete has to start the tween first. Without reading the start value of 2, the relative end
  // would come out as 10 and not 12.
  Move(tweens, x, 10, 1)->SetRelative()->Complete();
  EXPECT_EQ(x, 12.f);
}

TEST(Tween, AnimatesVectorsAndColours) {
  TweenManager tweens;
  Vec2 position{0, 0};
  Vec3 scale{1, 1, 1};
  Color tint{1, 1, 1, 0};
  tweens.To(nullptr, [&] { return position; }, [&](Vec2 v) { position = v; }, Vec2{10, -20}, 1)
      ->SetEase(Ease::Linear);
  tweens.To(nullptr, [&] { return scale; }, [&](Vec3 v) { scale = v; }, Vec3{2, 3, 1}, 1)
      ->SetEase(Ease::Linear);
  tweens.To(nullptr, [&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0.5f, 1, 1}, 1)
      ->SetEase(Ease::Linear);
  // Each component moves by itself: tint goes from 1 to 0.5 in green and stands at 0.75 halfway.
  // These halves are exact in float, so equality can be used.
  tweens.Update(0.5f);
  EXPECT_EQ(position, (Vec2{5, -10}));
  EXPECT_EQ(scale, (Vec3{1.5f, 2, 1}));
  EXPECT_EQ(tint, (Color{0.5f, 0.75f, 1, 0.5f}));
}

TEST(Tween, ValueTweenHandsEachValueToItsFunction) {
  TweenManager tweens;
  std::vector<float> seen;
  // Runs from 100 to 0 with no getter. The start value itself is not handed over: the first call
  // comes with the first update, already at 50.
  tweens.Value(nullptr, 100, 0, 1, [&](float v) { seen.push_back(v); })->SetEase(Ease::Linear);
  tweens.Update(0.5f);
  tweens.Update(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{50, 0}));
}

// Returns every position the shake writes. A new manager for each call makes the path depend on
// the seed alone, and 0.6 s of frames runs past the 0.5 s length, so the last entry is the resting
// place.
std::vector<Vec3> ShakePath(uint32_t seed) {
  TweenManager tweens;
  tweens.SetSeed(seed);
  Vec3 p{100, 200, 0};
  std::vector<Vec3> path;
  tweens.Shake(nullptr, [&] { return p; }, [&](Vec3 v) { p = v; path.push_back(v); }, 0.5f,
               Vec3{10, 20, 5});
  RunFrames(tweens, 0.6f);
  return path;
}

TEST(Tween, ShakeIsTheSameForTheSameSeedAndReturnsHome) {
  auto first = ShakePath(7);
  ASSERT_EQ(first, ShakePath(7));
  EXPECT_NE(first, ShakePath(8));
  EXPECT_EQ(first.back(), (Vec3{100, 200, 0}));
  // A shake that never moved would pass the limits below, so at least one clear move is asked for
  // as well.
  bool moved = false;
  for (const Vec3& v : first) {
    // The strength is a limit for each axis around the start position, with a little room for
    // rounding.
    EXPECT_LE(std::abs(v.x - 100), 10.f + 1e-4f);
    EXPECT_LE(std::abs(v.y - 200), 20.f + 1e-4f);
    EXPECT_LE(std::abs(v.z), 5.f + 1e-4f);
    moved = moved || std::abs(v.x - 100) > 1 || std::abs(v.y - 200) > 1;
  }
  EXPECT_TRUE(moved);
}

TEST(Tween, ShakeFadesOutUnlessToldNotTo) {
  for (bool fadeOut : {true, false}) {
    TweenManager tweens;
    // A fixed seed gives the same path in each run, so the limits on lateMax cannot fail by
    // chance.
    tweens.SetSeed(1);
    Vec3 p{};
    float lateMax = 0;
    tweens.Shake(nullptr, [&] { return p; }, [&](Vec3 v) { p = v; }, 1, Vec3{10, 10, 0}, 10, 90,
                 fadeOut);
    RunFrames(tweens, 0.8f);
    // Twelve frames of 1/60 cover the last 0.2 s, where a fading shake has little strength left.
    for (int i = 0; i < 12; ++i) {
      tweens.Update(1.f / 60);
      lateMax = std::max(lateMax, std::hypot(p.x, p.y));
    }
    // With 10 on both axes the distance could reach about 14.1. The gap between 3 and 5 keeps the
    // two cases clearly apart.
    if (fadeOut) EXPECT_LT(lateMax, 3.f); else EXPECT_GT(lateMax, 5.f);
  }
}

}  // namespace

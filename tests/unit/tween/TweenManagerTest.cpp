/*
 * Checks the manager's hold on its tweens: dropping them by owner or all at once, coping with
 * callbacks that kill, complete, create or replace tweens in the middle of an Update, and letting
 * go of them when they finish. An owner is an address passed when a tween or sequence is made and
 * passed again to KillOwner. Callbacks that act on their own tween usually capture a weak_ptr,
 * since a shared_ptr to it would make the tween own itself.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/unit/tween/TweenTestHelpers.h"

using namespace eng;
using tweentest::CallLog;
using tweentest::Move;
using Calls = std::vector<std::string>;

namespace {

TEST(TweenManager, KillOwnerDropsItsTweensEverywhereWithoutCallbacks) {
  TweenManager tweens;
  int doomed = 0, kept = 0;  // two owners
  float a = 0, b = 0, c = 0, late = 0;
  CallLog log;
  Move(tweens, a, 10, 1, &doomed)->OnUpdate(log.Add("a update"))->OnComplete(log.Add("a complete"));
  Move(tweens, b, 10, 1, &kept)->OnComplete(log.Add("b complete"));
  auto seq = tweens.Sequence(&kept);
  // The step belongs to one owner and the sequence to the other. Killing the step's owner stops c,
  // but the sequence plays on and still reaches its callback.
  seq->Append(Move(tweens, c, 10, 1, &doomed)->OnComplete(log.Add("c complete")))
      ->AppendCallback(log.Add("sequence callback"));
  tweens.Update(0.5f);
  // Drops what the first half second logged, so the final list shows only what ran after the kill.
  log.calls.clear();
  Move(tweens, late, 10, 1, &doomed)->OnStart(log.Add("late start"));  // made, not yet started

  tweens.KillOwner(&doomed);
  // Brings the time to 1.5 s, past every 1 s end. a and c stay at 5, where the kill found them
  // halfway.
  tweens.Update(1);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(c, 5);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(b, 10);
  EXPECT_EQ(log.calls, (Calls{"b complete", "sequence callback"}));
  EXPECT_FALSE(tweens.AnyActive());
}

TEST(TweenManager, KillAllStopsEverythingQuietly) {
  TweenManager tweens;
  float x = 0;
  CallLog log;
  auto tween = Move(tweens, x, 10, 1)->OnComplete(log.Add("complete"));
  auto seq = tweens.Sequence(nullptr);
  // Sits at time 0, so the first update would run it if the kill had missed the sequence.
  seq->AppendCallback(log.Add("callback"));
  tweens.KillAll();
  EXPECT_FALSE(tweens.AnyActive());
  tweens.Update(2);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(x, 0);
}

// Each case kills something from inside a callback; afterwards nothing more of the
// killed node may run, and everything else carries on. A kill takes effect at once:
// what has not moved yet in that frame stays where the last frame left it (y = 2.5).
TEST(TweenManager, KillingFromInsideACallbackIsSafe) {
  struct Case {
    const char* name;
    // x, y and the log belong to the caller and outlive build, so the callbacks made here may keep
    // references to them.
    std::function<void(TweenManager&, float& x, float& y, CallLog&)> build;
    float x, y;
    Calls calls;
  };
  const Case cases[] = {
      {"a tween kills itself in its update",
       [](TweenManager& tm, float& x, float&, CallLog& log) {
         auto t = Move(tm, x, 10, 1);
         std::weak_ptr<Tween> self = t;
         t->OnUpdate([self, &x] { if (x >= 5) self.lock()->Kill(); })->OnComplete(log.Add("complete"));
       },
       5, 0, {}},
      {"a tween kills one that runs after it this frame",
       [](TweenManager& tm, float& x, float& y, CallLog& log) {
         // The first tween's callback needs the second tween, which does not exist yet. The shared
         // holder is filled in afterwards, before any update can run the callback.
         auto second = std::make_shared<TweenPtr>();
         Move(tm, x, 10, 1)->OnUpdate([second] { if (*second) (*second)->Kill(); });
         *second = Move(tm, y, 10, 1)->OnStart(log.Add("second start"));
       },
       10, 0, {}},
      {"a sequence callback kills its sequence",
       [](TweenManager& tm, float& x, float& y, CallLog& log) {
         auto seq = tm.Sequence(nullptr);
         std::weak_ptr<Sequence> self = seq;
         // At 1 s x is done and the callback kills the sequence, so the steps behind it, including
         // y, never start.
         seq->Append(Move(tm, x, 10, 1))
             ->AppendCallback([self, &log] { log.calls.push_back("kill"); self.lock()->Kill(); })
             ->AppendCallback(log.Add("after"))
             ->Append(Move(tm, y, 10, 1))
             ->OnComplete(log.Add("complete"));
       },
       10, 0, {"kill"}},
      {"a tween inside a sequence kills the sequence",
       [](TweenManager& tm, float& x, float& y, CallLog& log) {
         auto seq = tm.Sequence(nullptr);
         std::weak_ptr<Sequence> weak = seq;
         // The kill comes at 1 s on the sequence's timeline, inside the 10 s frame. y was at 0.5 /
         // 2 * 10 = 2.5 after the first half second and gets no further.
         seq->Append(Move(tm, x, 10, 1)->OnComplete([weak] { weak.lock()->Kill(); }))
             ->Join(Move(tm, y, 10, 2))
             ->AppendCallback(log.Add("after"));
       },
       10, 2.5f, {}},
      {"a callback kills everything",
       [](TweenManager& tm, float& x, float& y, CallLog& log) {
         // x is made first and so runs first; its end kills y before y has moved in that frame.
         Move(tm, x, 10, 1)->OnComplete([&tm] { tm.KillAll(); });
         Move(tm, y, 10, 2)->OnComplete(log.Add("y complete"));
       },
       10, 2.5f, {}},
      {"a callback kills its own owner's tweens",
       [](TweenManager& tm, float& x, float& y, CallLog& log) {
         // Static, so the address stays valid after build returns and the callback below can use
         // it without capturing it.
         static int owner;
         auto seq = tm.Sequence(&owner);
         seq->Append(Move(tm, x, 10, 1, &owner))
             ->AppendCallback([&tm] { tm.KillOwner(&owner); })
             ->AppendCallback(log.Add("after"));
         Move(tm, y, 10, 2, &owner);
       },
       10, 2.5f, {}},
      {"a tween completes itself from its update",
       [](TweenManager& tm, float& x, float&, CallLog& log) {
         auto t = Move(tm, x, 10, 1);
         std::weak_ptr<Tween> self = t;
         // Kill(true) jumps to the end and runs the completion, so x ends at 10 instead of staying
         // where the kill happened.
         t->OnUpdate([self, &x] { if (x >= 5) self.lock()->Kill(true); })->OnComplete(log.Add("complete"));
       },
       10, 0, {"complete"}},
  };
  for (const Case& c : cases) {
    for (float dt : {1.f / 60, 0.5f}) {
      SCOPED_TRACE(std::string(c.name) + " dt " + std::to_string(dt));
      TweenManager tweens;
      float x = 0, y = 0;
      CallLog log;
      c.build(tweens, x, y, log);
      // Half a second, then one long frame: both must stop at the same place.
      for (long i = 0; i < std::lround(0.5f / dt); ++i) tweens.Update(dt);
      tweens.Update(10);
      EXPECT_FLOAT_EQ(x, c.x);
      EXPECT_FLOAT_EQ(y, c.y);
      EXPECT_EQ(log.calls, c.calls);
    }
  }
}

TEST(TweenManager, CompletingASequenceFromItsOwnCallbackFinishesItOnce) {
  TweenManager tweens;
  float x = 0;
  CallLog log;
  auto seq = tweens.Sequence(nullptr);
  std::weak_ptr<Sequence> self = seq;
  // Complete is called while the sequence is still running this very step. The remaining steps
  // must follow once each, and the step being run must not be repeated.
  seq->AppendCallback([&, self] { log.calls.push_back("first"); self.lock()->Complete(); })
      ->Append(Move(tweens, x, 10, 1))
      ->AppendCallback(log.Add("last"))
      ->OnComplete(log.Add("complete"));
  tweens.Update(1.f / 60);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(log.calls, (Calls{"first", "last", "complete"}));
  // A further update must add nothing to the three entries.
  tweens.Update(1);
  EXPECT_EQ(log.calls.size(), 3u);
}

TEST(TweenManager, TweensMadeInsideACallbackStartOnTheNextUpdate) {
  TweenManager tweens;
  float x = 0, y = 0;
  std::vector<TweenPtr> made;
  Move(tweens, x, 10, 0.5f)->OnComplete([&] {
    // The manager is in the middle of its update here, so adding 50 tweens must not upset its walk
    // through the ones it already has.
    for (int i = 0; i < 50; ++i) made.push_back(Move(tweens, y, 10, 1));  // grows the lists
  });
  // The first tween ends at 0.5 s; the other half second of this frame is not passed on to the new
  // tweens.
  tweens.Update(1);
  EXPECT_EQ(y, 0);
  EXPECT_TRUE(tweens.AnyActive());
  tweens.Update(0.5f);
  EXPECT_GT(y, 0);
}

TEST(TweenManager, AnyActiveCoversWaitingAndPlayingButNotFinished) {
  TweenManager tweens;
  EXPECT_FALSE(tweens.AnyActive());
  float x = 0;
  Move(tweens, x, 10, 1)->SetDelay(1);
  EXPECT_TRUE(tweens.AnyActive());
  tweens.Update(0.5f);
  EXPECT_TRUE(tweens.AnyActive());  // in its delay
  // Brings the time to 2 s, which is the 1 s delay plus the 1 s length.
  tweens.Update(1.5f);
  EXPECT_FALSE(tweens.AnyActive());
}

TEST(TweenManager, ForgetsFinishedTweensEvenWhenTheirCallbacksHoldThem) {
  TweenManager tweens;
  float x = 0;
  std::weak_ptr<Tween> weak;
  {
    auto tween = Move(tweens, x, 10, 1);
    // The tween now owns itself through its callback. Only dropping the callback when the tween
    // finishes breaks the ring.
    tween->OnComplete([tween] {});
    weak = tween;
  }
  // The local pointer went with its scope, so an expired weak_ptr proves that both the manager and
  // the callback have let go.
  tweens.Update(2);
  EXPECT_TRUE(weak.expired());
}

TEST(TweenManager, ACallbackMayReplaceItselfWhileItRuns) {
  TweenManager tweens;
  float x = 0;
  std::vector<std::string> seen;
  auto tween = Move(tweens, x, 10, 1);
  std::weak_ptr<Tween> self = tween;
  // A string this long is normally kept on the heap, so the closure owns memory that would be
  // freed if the new callback destroyed it in the middle of its own call.
  tween->OnUpdate([&seen, self, tag = std::string(64, 'a')] {
    seen.push_back("first");
    self.lock()->OnUpdate([&seen] { seen.push_back("second"); });
  });
  tweens.Update(0.1f);
  tweens.Update(0.1f);
  EXPECT_EQ(seen, (Calls{"first", "second"}));
}

TEST(TweenManager, UpdateCalledFromACallbackIsIgnored) {
  TweenManager tweens;
  float x = 0;
  int updates = 0;
  // If the inner call counted, x would reach 7.5 and the callback would run again.
  Move(tweens, x, 10, 1)->OnUpdate([&] { ++updates; tweens.Update(0.5f); });
  tweens.Update(0.25f);
  EXPECT_EQ(updates, 1);
  EXPECT_FLOAT_EQ(x, 2.5f);
}

TEST(TweenManager, AKilledStepIsSkippedByItsSequence) {
  TweenManager tweens;
  float x = 0, y = 0;
  auto skipped = Move(tweens, x, 10, 1);
  auto seq = tweens.Sequence(nullptr);
  seq->Append(skipped)->Join(Move(tweens, y, 10, 1));
  tweens.Update(0.5f);
  // The step stops at 5 but keeps its place, so the sequence still runs to 1 s and brings y to its
  // end.
  skipped->Kill();
  EXPECT_FALSE(skipped->IsActive());
  tweens.Update(1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 10);
  EXPECT_FALSE(seq->IsActive());
}

}  // namespace

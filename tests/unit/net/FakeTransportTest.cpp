/*
 * Runs an HTTP client over a scripted transport, with no network and no real clock. A test scripts
 * answers per URL, starts requests through the client, and moves time by passing seconds to Poll,
 * which is where answers, failures and timeouts are delivered. FakeClient holds both halves: the
 * client owns the transport, and a raw pointer beside it lets the test go on scripting and
 * inspecting. Cancelling a request or destroying the client ends requests without a poll and
 * without their callbacks.
 */
#include "engine/net/FakeTransport.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/net/HttpClient.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct FakeClient {
  eng::FakeTransport* fake;
  eng::HttpClient client;
  FakeClient() : FakeClient(std::make_unique<eng::FakeTransport>()) {}
  // The order of the members matters: fake is initialised first, while t still holds the
  // transport. With client declared first, t would be read after the move.
  explicit FakeClient(std::unique_ptr<eng::FakeTransport> t) : fake(t.get()), client(std::move(t)) {}
  void Frames(int n) {
    for (int i = 0; i < n; ++i) client.Poll(kFrame);
  }
};

TEST(FakeTransport, AnAnswerArrivesInThePollWhereItsDelayHasPassed) {
  FakeClient f;
  f.fake->Respond("http://cdn/doc.json", 200, "{}", 0.5f);
  auto request = f.client.Get("http://cdn/doc.json", 10);
  int calls = 0;
  request->OnDone([&](eng::HttpRequest& r) {
    ++calls;
    EXPECT_TRUE(r.IsDone());
  });
  // 29 frames are about 0.483 s, just short of the 0.5 s delay.
  f.Frames(29);
  EXPECT_FALSE(request->IsDone());
  f.Frames(1);  // 30 frames of 1/60 s: half a second
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Body(), "{}");
  EXPECT_EQ(request->Error(), "");
  // Polling on after the end would expose a callback that runs again.
  f.Frames(5);
  EXPECT_EQ(calls, 1);
}

TEST(FakeTransport, NothingCompletesBeforeThePollEvenWithoutDelay) {
  FakeClient f;
  f.fake->Respond("http://u", 404, "missing");
  auto request = f.client.Get("http://u", 10);
  EXPECT_FALSE(request->IsDone());
  // Zero seconds are enough here: completion needs a poll, not elapsed time.
  f.client.Poll(0);
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Status(), 404);
  EXPECT_EQ(request->Body(), "missing");
  EXPECT_EQ(request->Error(), "") << "a 404 is a response, not a transport error";
}

TEST(FakeTransport, ScriptedAnswersAreUsedInOrderAndTheLastRepeats) {
  FakeClient f;
  f.fake->FailWith("http://u", "Could not resolve host: cdn", 0.1f);
  f.fake->Respond("http://u", 200, "doc");
  std::string seen;
  for (int i = 0; i < 3; ++i) {
    auto r = f.client.Get("http://u", 10);
    // Ten frames are about 0.167 s, enough for the 0.1 s failure in the first round.
    f.Frames(10);
    ASSERT_TRUE(r->IsDone());
    seen += (r->Error().empty() ? r->Body() : r->Error()) + "|";
  }
  EXPECT_EQ(seen, "Could not resolve host: cdn|doc|doc|");
  // Scripting after use: the new answer is the next one served.
  f.fake->Respond("http://u", 500, "down");
  auto r = f.client.Get("http://u", 10);
  f.Frames(1);
  EXPECT_EQ(r->Status(), 500);
}

TEST(FakeTransport, AnUnknownUrlIsATransportErrorAndEveryUrlIsRecorded) {
  FakeClient f;
  auto r = f.client.Get("http://nowhere/x?func_id=3", 10);
  f.Frames(1);
  ASSERT_TRUE(r->IsDone());
  EXPECT_EQ(r->Status(), 0);
  EXPECT_EQ(r->Error(), "no route");
  // The URL is recorded when the request starts, so cancelling before any poll still leaves it in
  // the list.
  f.client.Get("http://nowhere/y", 10)->Cancel();
  EXPECT_EQ(f.fake->Requested(), (std::vector<std::string>{"http://nowhere/x?func_id=3", "http://nowhere/y"}));
}

TEST(FakeTransport, TheRequestTimeoutEndsASlowOrSilentServerInVirtualTime) {
  FakeClient f;
  f.fake->Never("http://silent");
  f.fake->Respond("http://slow", 200, "late", 5);
  auto silent = f.client.Get("http://silent", 2);
  auto slow = f.client.Get("http://slow", 2);
  auto forever = f.client.Get("http://silent", 0);  // no timeout of its own
  // 119 frames are about 1.983 s, so the next one reaches the 2 s timeout. The slow answer is due
  // only at 5 s, so the timeout comes first.
  f.Frames(119);
  EXPECT_FALSE(silent->IsDone());
  f.Frames(1);
  for (auto* r : {&silent, &slow}) {
    ASSERT_TRUE((*r)->IsDone());
    EXPECT_TRUE((*r)->TimedOut());
    EXPECT_EQ((*r)->Status(), 0);
    EXPECT_NE((*r)->Error(), "");
  }
  f.Frames(60 * 120);
  EXPECT_FALSE(forever->IsDone());
  EXPECT_EQ(f.client.InFlight(), 1u);
}

TEST(FakeTransport, ACancelledRequestIsDoneAtOnceAndNeverCallsBack) {
  FakeClient f;
  f.fake->Respond("http://u", 200, "body", 0.1f);
  auto request = f.client.Get("http://u", 10);
  bool called = false;
  request->OnDone([&](eng::HttpRequest&) { called = true; });
  request->Cancel();
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->IsCancelled());
  EXPECT_EQ(request->Error(), "cancelled");
  // Cancel also takes the request out of the transport at once, without waiting for a poll.
  EXPECT_EQ(f.fake->Pending(), 0u);
  f.Frames(30);
  EXPECT_FALSE(called);
  EXPECT_EQ(request->Body(), "");
}

TEST(FakeTransport, RequestsFinishInTheOrderOfTheirAnswersAndOnDoneAfterwardsRunsAtOnce) {
  FakeClient f;
  f.fake->Respond("http://late", 200, "late", 0.2f);
  f.fake->Respond("http://early", 200, "early", 0.1f);
  std::vector<std::string> order;
  auto keep = f.client.Get("http://late", 10);
  keep->OnDone([&](eng::HttpRequest& r) { order.push_back(r.Body()); });
  // The caller keeps only the callback: the client holds the request until it is done.
  f.client.Get("http://early", 10)->OnDone([&](eng::HttpRequest& r) { order.push_back(r.Body()); });
  // One poll covers both delays, so the order must come from the due times, 0.1 s before 0.2 s,
  // and not from the order of the Get calls.
  f.client.Poll(1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
  bool ranNow = false;
  keep->OnDone([&](eng::HttpRequest&) { ranNow = true; });
  EXPECT_TRUE(ranNow);
}

TEST(FakeTransport, ACallbackMayStartTheNextRequest) {
  FakeClient f;
  f.fake->Respond("http://a", 200, "a", 0.1f);
  f.fake->Respond("http://b", 200, "b", 0.1f);
  std::shared_ptr<eng::HttpRequest> second;
  // The callback calls Get while the client is still inside Poll, so the client must cope with a
  // new request arriving at that point.
  f.client.Get("http://a", 10)->OnDone([&](eng::HttpRequest&) { second = f.client.Get("http://b", 10); });
  f.Frames(6);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->IsDone()) << "the next request takes its own time";
  f.Frames(6);
  EXPECT_EQ(second->Body(), "b");
}

TEST(HttpClient, RequestsStillRunningWhenTheClientCloses) {
  // Declared outside the block so that the request outlives its client.
  std::shared_ptr<eng::HttpRequest> request;
  bool called = false;
  {
    FakeClient f;
    f.fake->Never("http://u");
    request = f.client.Get("http://u", 0);
    request->OnDone([&](eng::HttpRequest&) { called = true; });
  }
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "client closed");
  EXPECT_FALSE(called);
  request->Cancel();  // harmless after the client is gone
}

}  // namespace

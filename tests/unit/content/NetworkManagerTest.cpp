/*
 * Checks the request queue that sends one HTTP request at a time and reports each outcome through
 * a callback. connect only queues; each update moves the state one step, from waiting for a
 * request, to connecting, to waiting for the answer. The fake transport supplies answers by URL,
 * and the test's own clock decides when a timeout is due, so a minute passes without real waiting.
 */
#include "content/NetworkManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/net/FakeTransport.h"
#include "engine/net/HttpClient.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The starting values differ from a real outcome: calls shows whether the callback ran and how
// often.
struct Answer {
  int calls = 0;
  int32_t code = -1;
  std::string text;
};

// A queue on a fake transport and a clock of our own; Step() is one frame.
struct Queue : ::testing::Test {
  // Owned by http once the transport has been moved in; kept as a raw pointer to script answers
  // and inspect requests.
  eng::FakeTransport* fake = nullptr;
  std::unique_ptr<eng::HttpClient> http;
  double now = 0;
  // Built on *http, so it is declared after it: members are destroyed in reverse order and the
  // manager goes first.
  std::unique_ptr<NetworkManager> net;

  void SetUp() override {
    auto transport = std::make_unique<eng::FakeTransport>();
    fake = transport.get();
    http = std::make_unique<eng::HttpClient>(std::move(transport));
    net = std::make_unique<NetworkManager>(*http, [this] { return now; });
  }
  // Poll runs before update, so an answer that completes in a frame can be handled in that same
  // frame.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      now += kFrame;
      http->Poll(kFrame);
      net->update();
    }
  }
  // The callback keeps a reference to answer, which must outlive each Step that could deliver it.
  // With entries at 0 the request is one that the queue drops.
  WWWParam Request(const std::string& base, int32_t funcId, Answer& answer, size_t entries = 1) {
    WWWParam p;
    p.baseUrl = base;
    p.funcId = funcId;
    p.regId = "reg7";
    p.pList.resize(entries, KeyValue{"k", "v", 0});
    p.callback = [&answer](int32_t code, const std::string& text) {
      ++answer.calls;
      answer.code = code;
      answer.text = text;
    };
    return p;
  }
};

const std::string kHouse = "https://ads.example/house";
// The address the manager builds from the base, funcId and regId. The k and v entry of the list
// does not appear in it.
const std::string kHouse3 = kHouse + "?func_id=3&interstitial_registration_id=reg7";

}  // namespace

// The first step picks the request up and the second sends it. The answer takes 0.1 s, about six
// frames, so it arrives within the next ten steps.
TEST_F(Queue, AnAnswerWithABodyIsASuccessWithThatText) {
  Answer a;
  fake->Respond(kHouse3, 200, "{\"ads\":[]}", 0.1f);
  net->connect(Request(kHouse, 3, a));
  Step(2);
  EXPECT_EQ(net->state(), NetworkManager::STATE_CONNECT_WAIT);
  ASSERT_EQ(fake->Requested().size(), 1u);
  EXPECT_EQ(fake->Requested()[0], kHouse3);
  Step(10);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(a.code, NetStatusID::SUCCESS);
  EXPECT_EQ(a.text, "{\"ads\":[]}");
  EXPECT_EQ(net->state(), NetworkManager::STATE_REQUEST_WAIT);
  EXPECT_EQ(net->queued(), 0u);
}

// A 200 status alone is no success: with an empty body the code is CONNECT and the text is empty.
// A transport error gives the same code but passes its message on as the text.
TEST_F(Queue, AnEmptyBodyOrATransportErrorIsAConnectError) {
  Answer empty, failed;
  fake->Respond(kHouse3, 200, "");
  fake->FailWith(kHouse + "?func_id=4&interstitial_registration_id=reg7", "Connection refused");
  net->connect(Request(kHouse, 3, empty));
  net->connect(Request(kHouse, 4, failed));
  Step(20);
  EXPECT_EQ(empty.code, NetStatusID::CONNECT);
  EXPECT_EQ(empty.text, "");
  EXPECT_EQ(failed.code, NetStatusID::CONNECT);
  EXPECT_EQ(failed.text, "Connection refused");
  EXPECT_EQ(empty.calls + failed.calls, 2);
}

// The good request is queued last, so its answer also proves that the two dropped ones do not
// block the queue.
TEST_F(Queue, ARequestWithoutAddressOrEntriesIsDroppedWithoutCallback) {
  Answer noEntries, noAddress, good;
  fake->Respond(kHouse3, 200, "ok");
  net->connect(Request(kHouse, 3, noEntries, 0));
  net->connect(Request("", 3, noAddress));
  net->connect(Request(kHouse, 3, good));
  Step(30);
  EXPECT_EQ(noEntries.calls, 0);
  EXPECT_EQ(noAddress.calls, 0);
  EXPECT_EQ(good.calls, 1);
  EXPECT_EQ(fake->Requested().size(), 1u) << "the dropped requests never reach the network";
}

TEST_F(Queue, ARequestThatTakes61SecondsTimesOutAndTheNextOneStartsAfterIt) {
  Answer slow, next;
  fake->Never(kHouse3);
  fake->Respond(kHouse + "?func_id=5&interstitial_registration_id=reg7", 200, "fine");
  net->connect(Request(kHouse, 3, slow));
  net->connect(Request(kHouse, 5, next));
  Step(2);  // waiting -> connect -> request sent
  ASSERT_EQ(fake->Requested().size(), 1u);
  // The second step sent the request, so the 60 seconds count from here. The limit of 61 in the
  // loop ends the test if no timeout ever comes.
  const double sent = now;
  while (slow.calls == 0 && now - sent < 61) Step();
  EXPECT_EQ(slow.code, NetStatusID::TIME_OUT);
  EXPECT_EQ(slow.text, "");
  EXPECT_GE(now - sent, 60.0);
  EXPECT_LT(now - sent, 60.0 + 2 * kFrame);
  EXPECT_EQ(fake->Requested().size(), 1u) << "not on the step that finished the first";
  // After a finished request the queue needs two more steps: one to take up the next request and
  // one to send it.
  Step();
  EXPECT_EQ(net->state(), NetworkManager::STATE_CONNECT);
  Step();
  ASSERT_EQ(fake->Requested().size(), 2u);
  EXPECT_EQ(fake->Requested()[1], kHouse + "?func_id=5&interstitial_registration_id=reg7");
  EXPECT_EQ(fake->Pending(), 1u) << "the timed-out transfer was aborted";
  Step(5);
  EXPECT_EQ(next.code, NetStatusID::SUCCESS);
}

// The first answer takes half a second and the others none. Sent side by side they would finish as
// 2, 3, 1, so the order 1, 2, 3 shows that each waits for the one before.
TEST_F(Queue, RequestsAreServedOneAtATimeInTheOrderOfConnect) {
  std::vector<int32_t> order;
  for (int32_t id : {1, 2, 3}) {
    std::string url = kHouse + "?func_id=" + std::to_string(id) + "&interstitial_registration_id=reg7";
    fake->Respond(url, 200, std::to_string(id), id == 1 ? 0.5f : 0.0f);
    WWWParam p;
    p.baseUrl = kHouse;
    p.funcId = id;
    p.regId = "reg7";
    // A default entry is enough; with an empty list the request would be dropped.
    p.pList.push_back({});
    p.callback = [&order](int32_t, const std::string& text) { order.push_back(std::stoi(text)); };
    net->connect(std::move(p));
  }
  Step(60);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(fake->Requested().size(), 3u);
}

// Two steps put the first request in flight while the second still waits, so Clear meets both
// situations. The ten steps afterwards would reveal a late callback.
TEST_F(Queue, ClearDropsEveryRequestWithoutCallingBackAndAbortsTheOneInFlight) {
  Answer inFlight, waiting;
  fake->Never(kHouse3);
  net->connect(Request(kHouse, 3, inFlight));
  net->connect(Request(kHouse, 4, waiting));
  Step(2);
  ASSERT_EQ(fake->Pending(), 1u);
  net->Clear();
  EXPECT_EQ(fake->Pending(), 0u);
  Step(10);
  EXPECT_EQ(inFlight.calls + waiting.calls, 0);
  EXPECT_EQ(net->queued(), 0u);
  EXPECT_EQ(net->state(), NetworkManager::STATE_REQUEST_WAIT);
}

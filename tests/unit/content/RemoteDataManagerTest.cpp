/*
 * Checks the download of the content document, from the transfer through parsing to the shared
 * state the game reads. Download is a routine that waits for the HTTP answer, hands the body to
 * the reader and, on success, publishes the document and sets IsDone. The state is static, so the
 * tests reset it before and after. The other tests cover how a configured address is resolved and
 * read from disk by the real transport.
 */
#include "content/RemoteDataManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "ContentTestSupport.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/HttpClient.h"

namespace {

constexpr const char* kUrl = "https://cdn.example/case.json";
constexpr float kFrame = 1.0f / 60;

// Runs download routines against a fake transport, one frame at a time, the way the
// app loop does: transfers complete in Poll, routines resume in Update.
struct Downloads : ::testing::Test {
  eng::FakeTransport* fake = nullptr;
  std::unique_ptr<eng::HttpClient> http;
  eng::RoutineRunner routines;
  double now = 0;
  // Just its address matters: it names the owner under which the routine is started.
  int owner = 0;

  void SetUp() override {
    RemoteDataManager::Reset();
    auto transport = std::make_unique<eng::FakeTransport>();
    fake = transport.get();
    http = std::make_unique<eng::HttpClient>(std::move(transport));
  }
  // Routines stop before the reset, so that none is left to publish a document into the cleared
  // state.
  void TearDown() override {
    routines.StopAll();
    RemoteDataManager::Reset();
  }
  void Start() { routines.Start(&owner, RemoteDataManager::Download(*http, kUrl)); }
  // Poll comes before Update so that a routine can resume in the frame its transfer completes.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += kFrame;
      http->Poll(kFrame);
      routines.Update(now);
    }
  }
};

// The two status blocks carry different keys, 3 in one and 1 in the other, so a test can tell
// which block it was given.
std::string Document(const std::string& stageName) {
  return R"({"data":[{"stageId":1,"stageName":")" + stageName + R"(","section":[{"sectionId":1}]}],
             "status":{"cpe_stage_id":3},"status_android":{"trap_on":1}})";
}

}  // namespace

// The answer takes 2.5 s, or 150 frames. After 140 frames the download must still be open, and
// after 160 it must be finished.
TEST_F(Downloads, ADocumentThatArrivesIsKeptAndMarksTheDownloadDone) {
  CapturedLog log;
  fake->Respond(kUrl, 200, Document("消えた鍵"), 2.5f);
  Start();
  Frames(140);
  EXPECT_FALSE(RemoteDataManager::IsDone()) << "not before the answer";
  Frames(20);
  ASSERT_TRUE(RemoteDataManager::IsDone());
  ASSERT_EQ(RemoteDataManager::GetData().size(), 1u);
  EXPECT_EQ(RemoteDataManager::GetData()[0].StageName, "消えた鍵");
  EXPECT_EQ(RemoteDataManager::GetStatus().TrapOn, 1) << "GetStatus is status_android";
  EXPECT_EQ(RemoteDataManager::GetRemoteData().Status.CpeStageId, 3);
  EXPECT_TRUE(log.Has("S3 Download Success"));
  EXPECT_TRUE(log.Has("### データ取得 成功"));
  EXPECT_EQ(routines.count(), 0u) << "the routine ends";
}

// No document and no done flag: the failure is logged, and the routine does not publish an empty
// result in its place.
TEST_F(Downloads, ATransferFailureIsLoggedAndLeavesTheGameWaiting) {
  CapturedLog log;
  fake->FailWith(kUrl, "Could not resolve host: cdn.example");
  Start();
  Frames(5);
  EXPECT_FALSE(RemoteDataManager::IsDone());
  EXPECT_TRUE(RemoteDataManager::GetData().empty());
  EXPECT_TRUE(log.Has("==================="));
  EXPECT_TRUE(log.Has("Could not resolve host: cdn.example"));
  EXPECT_TRUE(log.Has("S3 Download Failure"));
  EXPECT_TRUE(log.Has("### データ取得 失敗"));
  EXPECT_FALSE(log.Has("S3 Download Success"));
}

// An HTTP error status with a body still counts as a completed transfer. It is the reader that
// refuses the page, and the log adds the status to explain why.
TEST_F(Downloads, A404WithAnHtmlBodyIsAParseFailureAndDoneStaysFalse) {
  CapturedLog log;
  fake->Respond(kUrl, 404, "<html>Not Found</html>");
  Start();
  Frames(5);
  EXPECT_FALSE(RemoteDataManager::IsDone());
  EXPECT_TRUE(log.Has("content document refused"));
  EXPECT_TRUE(log.Has("HTTP 404"));
  EXPECT_FALSE(log.Has("S3 Download Success"));
}

// A single misfit refuses the whole document; nothing of it is published.
TEST_F(Downloads, ADocumentWithAValueThatDoesNotFitIsRefusedWithItsKeyPath) {
  CapturedLog log;
  fake->Respond(kUrl, 200, R"({"data":[{"stageId":"one"}],"status":{},"status_android":{}})");
  Start();
  Frames(5);
  EXPECT_FALSE(RemoteDataManager::IsDone());
  EXPECT_TRUE(log.Has("data[0].stageId: \"one\" does not fit int32")) << log.All();
}

// The two downloads take the scripted answers in order, 1.0 s and 0.2 s. After 30 frames, 0.5 s,
// only the second has arrived; after 70 the slower first one has replaced it.
TEST_F(Downloads, WithTwoDownloadsInFlightTheLaterCompletionWinsAndDoneStaysTrue) {
  fake->Respond(kUrl, 200, Document("first"), 1.0f);
  fake->Respond(kUrl, 200, Document("second"), 0.2f);
  Start();
  Start();
  Frames(30);
  ASSERT_TRUE(RemoteDataManager::IsDone());
  EXPECT_EQ(RemoteDataManager::GetData()[0].StageName, "second");
  StageData& held = RemoteDataManager::GetData()[0];
  Frames(40);
  EXPECT_EQ(RemoteDataManager::GetData()[0].StageName, "first");
  EXPECT_EQ(held.StageName, "second") << "a replaced document stays alive for whoever still holds it";
  EXPECT_TRUE(RemoteDataManager::IsDone());
}

// The bundled prefix is replaced by the absolute assets folder, and a web address passes
// unchanged. A plain path gains the file scheme, with the space encoded as %20.
TEST(RemoteDataManagerUrl, TheBundledAddressBecomesARealFileAddressBelowTheAssets) {
  std::string assets = std::filesystem::absolute(JIKENBO_ASSETS).lexically_normal().string();
  EXPECT_EQ(RemoteDataManager::ResolveUrl("file://bundled/content/case.json", JIKENBO_ASSETS),
            "file://" + assets + "/content/case.json");
  EXPECT_EQ(RemoteDataManager::ResolveUrl("https://cdn.example/a.json", JIKENBO_ASSETS), "https://cdn.example/a.json");
  EXPECT_EQ(RemoteDataManager::ResolveUrl("/tmp/my doc.json", JIKENBO_ASSETS), "file:///tmp/my%20doc.json");
}

// Reads a local file, so no network is needed, but the transfer runs in real time.
TEST(RemoteDataManagerUrl, TheResolvedBundledAddressIsReadByTheRealTransport) {
  RemoteDataManager::Reset();
  eng::HttpClient http(std::make_unique<eng::CurlTransport>());
  eng::RoutineRunner routines;
  int owner = 0;
  std::string url = RemoteDataManager::ResolveUrl("file://bundled/content/two_cases.json", JIKENBO_FIXTURES);
  routines.Start(&owner, RemoteDataManager::Download(http, url));
  double now = 0;
  // Waits 10 ms per turn for at most 500 turns, about five seconds, and stops early once the
  // routine has ended. A download that hangs therefore fails the assertion below instead of
  // blocking the run.
  for (int i = 0; i < 500 && routines.count() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    http.Poll(kFrame);
    routines.Update(now += kFrame);
  }
  ASSERT_TRUE(RemoteDataManager::IsDone());
  EXPECT_EQ(RemoteDataManager::GetData().size(), 2u);
  RemoteDataManager::Reset();
}

/*
 * Runs the curl transport through HttpClient against a real server on the loopback interface. A
 * test sets routes, starts requests and polls the client until they finish, then reads status,
 * body and error. The rule throughout is that any HTTP answer, even a 404, is a response with an
 * empty error, while a transfer that fails has status 0 and an error text.
 */
#include "engine/net/CurlTransport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls like the app loop does, with short real sleeps, until the request is done or
// the deadline passes.
bool PollUntilDone(eng::HttpClient& client, const eng::HttpRequest& request, double seconds = 10) {
  // The 10 s default is longer than the 5 s given to most requests, so a stuck request normally
  // ends by its own timeout before this loop gives up.
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (!request.IsDone() && Clock::now() < deadline) {
    client.Poll(1.0f / 60);
    // Checked again so that a request finished by this Poll costs no extra sleep.
    if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return request.IsDone();
}

class CurlTransportTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs without its server.
  void SetUp() override { ASSERT_TRUE(server.Start()); }

  // Declared before the client and so destroyed after it: the client shuts down while the server
  // still exists.
  eng::LoopbackServer server;
  eng::HttpClient client{std::make_unique<eng::CurlTransport>()};
};

TEST_F(CurlTransportTest, FetchesABodyAndSendsTheUserAgent) {
  server.SetRoute("/doc.json", 200, R"({"status":[]})", "application/json");
  // The route is set without the query, yet it matches, and the server records the path with the
  // query.
  auto request = client.Get(server.Url("/doc.json?v=1"), 5);
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Body(), R"({"status":[]})");
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/doc.json?v=1"});
  auto heads = server.RequestHeads();
  // Fatal, because heads[0] is read next.
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_NE(heads[0].find("User-Agent: jikenbo/" JIKENBO_VERSION "\r\n"), std::string::npos) << heads[0];
}

TEST_F(CurlTransportTest, A404IsAResponseWithItsBody) {
  server.SetRoute("/gone", 404, "<html>no such file</html>", "text/html");
  auto request = client.Get(server.Url("/gone"), 5);
  // No route is set for this path; the server itself answers 404.
  auto unrouted = client.Get(server.Url("/nothing/here"), 5);
  ASSERT_TRUE(PollUntilDone(client, *request));
  ASSERT_TRUE(PollUntilDone(client, *unrouted));
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Status(), 404);
  EXPECT_EQ(request->Body(), "<html>no such file</html>");
  EXPECT_EQ(unrouted->Status(), 404);
  EXPECT_EQ(unrouted->Error(), "");
}

TEST_F(CurlTransportTest, FollowsRedirectsButNotForever) {
  // The fields are status, body, content type, delay in seconds and extra headers.
  server.SetRoute("/old", {302, "", "text/plain", 0, {{"Location", "/new"}}});
  server.SetRoute("/new", 200, "moved here");
  server.SetRoute("/loop", {302, "", "text/plain", 0, {{"Location", "/loop"}}});
  auto moved = client.Get(server.Url("/old"), 5);
  auto loop = client.Get(server.Url("/loop"), 5);
  ASSERT_TRUE(PollUntilDone(client, *moved));
  ASSERT_TRUE(PollUntilDone(client, *loop));
  EXPECT_EQ(moved->Status(), 200);
  EXPECT_EQ(moved->Body(), "moved here");
  // The 302 answers are not passed on: giving up on the loop counts as a failed transfer.
  EXPECT_EQ(loop->Status(), 0);
  EXPECT_NE(loop->Error().find("redirect"), std::string::npos) << loop->Error();
}

TEST_F(CurlTransportTest, ASlowServerEndsInATimeoutError) {
  server.SetRoute("/slow", {200, "late", "text/plain", 30, {}});
  // The answer would take 30 s, so the 0.3 s limit always comes first.
  auto request = client.Get(server.Url("/slow"), 0.3f);
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_TRUE(request->TimedOut());
  EXPECT_EQ(request->Status(), 0);
  EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
}

TEST_F(CurlTransportTest, ARefusedConnectionIsATransportErrorWithCurlsMessage) {
  // Built while the server is still running, because the address holds its port.
  std::string url = server.Url("/doc.json");
  server.Stop();  // nothing listens on that port any more
  auto request = client.Get(url, 5);
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(request->Status(), 0);
  EXPECT_FALSE(request->TimedOut());
  EXPECT_NE(request->Error().find("connect"), std::string::npos) << request->Error();
}

TEST_F(CurlTransportTest, ServesFileUrlsAsResponses) {
  // The process id keeps test processes running side by side from sharing the file.
  std::string path = (std::filesystem::temp_directory_path() / ("jikenbo-net-" + std::to_string(getpid()) + ".json")).string();
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fputs("{\"embedded\":true}", f);
  std::fclose(f);
  auto present = client.Get("file://" + path, 5, eng::UrlOrigin::Player);
  auto missing = client.Get("file://" + path + ".missing", 5, eng::UrlOrigin::Player);
  ASSERT_TRUE(PollUntilDone(client, *present));
  ASSERT_TRUE(PollUntilDone(client, *missing));
  // Removed only after both requests are done, since the first one reads it.
  std::filesystem::remove(path);
  EXPECT_EQ(present->Error(), "");
  // A file has no HTTP status, so a successful read is reported as 200.
  EXPECT_EQ(present->Status(), 200);
  EXPECT_EQ(present->Body(), "{\"embedded\":true}");
  // A missing file is a failed transfer, not a 404.
  EXPECT_EQ(missing->Status(), 0);
  EXPECT_NE(missing->Error(), "");
}

TEST_F(CurlTransportTest, RefusesSchemesOtherThanHttpHttpsAndFile) {
  auto request = client.Get("ftp://127.0.0.1/x", 5);
  // The refusal arrives through the request like other failures, so callers need no separate path
  // for it.
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(request->Status(), 0);
  EXPECT_NE(request->Error(), "");
}

TEST_F(CurlTransportTest, ACancelledTransferNeverCompletes) {
  server.SetRoute("/slow", {200, "late", "text/plain", 0.2f, {}});
  auto request = client.Get(server.Url("/slow"), 5);
  request->Cancel();
  // Waiting for a second request keeps the client polling after the cancel, and the first must
  // still read as cancelled with no body.
  auto probe = client.Get(server.Url("/after"), 5);
  ASSERT_TRUE(PollUntilDone(client, *probe));
  EXPECT_EQ(request->Error(), "cancelled");
  EXPECT_EQ(request->Body(), "");
}

// Builds its own client instead of using the fixture's, so that the client can be destroyed inside
// the timed part.
TEST(CurlTransport, ClosingWithATransferInFlightDoesNotWaitForIt) {
  eng::LoopbackServer server;
  ASSERT_TRUE(server.Start());
  server.SetRoute("/hang", {200, "never", "text/plain", 60, {}});
  auto started = Clock::now();
  {
    eng::HttpClient client{std::make_unique<eng::CurlTransport>()};
    auto request = client.Get(server.Url("/hang"), 0);
    // Waits until the server has seen the request; closing earlier could pass without any transfer
    // under way. Nothing polls here, so the transfer has to start without Poll.
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (server.Requests().empty() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(server.Requests().size(), 1u) << "the transfer is in flight";
  }
  server.Stop();
  // Far below the 60 s the server would take: neither side waited for the response.
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(10));
}

}  // namespace

// What an address may name depends on who named it: a server's addresses are
// fetched over http(s) only, the player's own may also be a file.
#include <gtest/gtest.h>

#include <memory>

#include "engine/net/FakeTransport.h"
#include "engine/net/HttpClient.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::UrlOrigin;

// An empty reason means the address is accepted. For a server the scheme is matched without regard
// to letter case and must stand at the very start, so a leading space is enough for a refusal.
TEST(UrlOrigin, AServerMayNameOnlyHttpAndHttpsThePlayerAnythingTheTransportTakes) {
  struct Case {
    const char* url;
    bool fromServer, fromPlayer;
  } cases[] = {
      {"http://ads.example/pic.png", true, true},
      {"HTTPS://ads.example/pic.png", true, true},
      {"file:///etc/passwd", false, true},
      {"FILE:///dev/stdin", false, true},
      {"ftp://ads.example/pic.png", false, true},
      {"/etc/passwd", false, true},
      {"ads.example/pic.png", false, true},
      {" file:///etc/passwd", false, true},
      {"", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::HttpClient::WhyRefused(c.url, UrlOrigin::Server).empty(), c.fromServer) << c.url;
    EXPECT_EQ(eng::HttpClient::WhyRefused(c.url, UrlOrigin::Player).empty(), c.fromPlayer) << c.url;
  }
}

TEST(UrlOrigin, ARefusedAddressNeverReachesTheTransportAndEndsInTheNextPoll) {
  auto transport = std::make_unique<eng::FakeTransport>();
  // The pointer is taken before the move, because the client owns the transport afterwards.
  eng::FakeTransport* fake = transport.get();
  // Scripted so that a failed check would show: the request would then end with status 200 and
  // this body.
  fake->Respond("file:///etc/passwd", 200, "root:x:0:0");
  eng::HttpClient client(std::move(transport));
  LogCapture log;
  auto request = client.Get("file:///etc/passwd", 5);  // a server's address by default
  // A refusal is not reported inside Get; it waits for the next poll, so the caller still has time
  // to set a callback.
  EXPECT_FALSE(request->IsDone());
  client.Poll(1.0f / 60);
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Status(), 0);
  EXPECT_EQ(request->Body(), "");
  EXPECT_NE(request->Error().find("http:// or https://"), std::string::npos) << request->Error();
  EXPECT_TRUE(fake->Requested().empty());
  EXPECT_TRUE(log.Has("HttpClient: refused 'file:///etc/passwd'"));
  EXPECT_EQ(client.InFlight(), 0u);
}

// Between Get and the next poll a refused request is still open. Cancelling it there replaces the
// refusal with "cancelled", and the later poll must neither call back nor keep it in flight.
TEST(UrlOrigin, ACancelledRefusalNeverCallsBack) {
  eng::HttpClient client(std::make_unique<eng::FakeTransport>());
  auto request = client.Get("ftp://x/y", 5);
  bool called = false;
  request->OnDone([&](eng::HttpRequest&) { called = true; });
  request->Cancel();
  client.Poll(1.0f / 60);
  EXPECT_FALSE(called);
  EXPECT_EQ(request->Error(), "cancelled");
  EXPECT_EQ(client.InFlight(), 0u);
}

}  // namespace

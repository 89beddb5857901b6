// The house ad: one request through the request queue to a loopback server, the
// answer read, the picture downloaded and faded in; every failure removes the ad.
#include <gtest/gtest.h>

#include "TrapsGame.h"
#include "ads/AdManager.h"
#include "ads/HousePicture.h"
#include "ads/VXADCodeManager.h"
#include "content/NetworkManager.h"
#include "tests/support/LoopbackServer.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/DeepJson.h"
#include "tests/support/TempDir.h"

namespace {

// Holds one running game together with the process-wide state it depends on, the request queue and
// the server address. The tests declare their server before this object, so the game is destroyed
// while the server still exists.
struct HouseAd {
  explicit HouseAd(std::optional<std::string> baseUrl) {
    NetworkManager::getInstance().Clear();
    // The address is set before the game is built, so it is in place whenever the scene's ad code
    // first reads it.
    AdManager::SetBaseUrlOverride(std::move(baseUrl));
    game = std::make_unique<TrapsGame>(TrapsGameOptions{.scene = "services.json"});
  }
  ~HouseAd() {
    // The game goes first, so its objects can no longer add requests once the queue is cleared.
    // Without the two resets after it, the queue and the address would carry over into the next
    // test.
    game.reset();
    NetworkManager::getInstance().Clear();
    AdManager::SetBaseUrlOverride(std::nullopt);
  }
  eng::GameObject* Object() { return game->h().app().scene().Find("AdManager"); }
  // Gives null both when the object can no longer be found and when it is found but already marked
  // destroyed. The tests poll this to see the ad removed.
  AdManager* Ad() {
    eng::GameObject* o = Object();
    return o && !o->IsDestroyed() ? o->GetComponent<AdManager>() : nullptr;
  }
  void Load() {
    VXADCodeManager::Instance()->LoadVXAD();
    game->h().Step();
  }
  // A pointer, because the game must be created after the address is set and destroyed before the
  // queue is cleared.
  std::unique_ptr<TrapsGame> game;
};

}  // namespace

TEST(HouseAdFlow, AnAnswerWithBothLinksShowsThePictureAndATapOpensTheLink) {
  eng::LoopbackServer server;
  ASSERT_TRUE(server.Start());
  server.SetRoute("/ad.png", 200, TrapsGame::ReadText(std::string(JIKENBO_FIXTURES) + "/traps/house_ad.png"), "image/png");
  server.SetRoute("/api/index", 200,
                  R"({"app_url": "https://jikenbo.example/app", "image_url": ")" + server.Url("/ad.png") + R"("})",
                  "application/json");
  HouseAd house(server.Url("/api/index"));
  ASSERT_TRUE(house.game->loaded());
  house.Load();
  auto& h = house.game->h();
  // The ad waits far below the screen, so reaching y 0 means it has moved into place. The fade is
  // awaited separately, and the tap comes only at full opacity.
  ASSERT_TRUE(house.game->StepUntilReal([&] { return house.Object()->rect().anchoredPosition().y == 0; }));
  ASSERT_TRUE(house.game->StepUntilReal(
      [&] { return house.Object()->GetComponent<eng::CanvasGroup>()->alpha() >= 1; }));
  // The first request is the one for the answer, as the picture's link is known only once that has
  // been read.
  EXPECT_EQ(server.Requests().at(0), "/api/index?func_id=1&interstitial_registration_id=test-house-android");
  auto* picture = house.Object()->Find("AdCanvas/AdImage")->GetComponent<HousePicture>();
  ASSERT_TRUE(picture->HasPicture());
  EXPECT_EQ(picture->NativeSize()->x, 600);
  TempDir shots("jikenbo-house_ad-");
  EXPECT_TRUE(h.Screenshot(shots / "house_ad.png"));

  ASSERT_TRUE(house.game->Tap("Canvas/AdManager/AdCanvas/AdImage"));
  auto& opened = h.app().platform().urls().OpenedUrls();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].url, "https://jikenbo.example/app");
  // The removal is checked after one more frame, not directly after the tap.
  h.Step();
  EXPECT_EQ(house.Ad(), nullptr);
}

TEST(HouseAdFlow, TheCloseControlRemovesTheAdWithoutOpeningTheLink) {
  eng::LoopbackServer server;
  ASSERT_TRUE(server.Start());
  server.SetRoute("/ad.png", 200, TrapsGame::ReadText(std::string(JIKENBO_FIXTURES) + "/traps/house_ad.png"), "image/png");
  server.SetRoute("/api/index", 200,
                  R"({"app_url": "https://jikenbo.example/app", "image_url": ")" + server.Url("/ad.png") + R"("})");
  HouseAd house(server.Url("/api/index"));
  house.Load();
  auto& h = house.game->h();
  // Full opacity shows that the answer and the picture both arrived, so the removal below comes
  // from the close control and not from a failed load.
  ASSERT_TRUE(house.game->StepUntilReal([&] { return house.Object()->GetComponent<eng::CanvasGroup>()->alpha() >= 1; }));
  ASSERT_TRUE(house.game->Tap("Canvas/AdManager/AdCanvas/btn_close"));
  h.Step();
  EXPECT_EQ(house.Ad(), nullptr);
  EXPECT_TRUE(h.app().platform().urls().OpenedUrls().empty());
}

// Each failing answer is logged as a warning and removes the ad object for the run.
TEST(HouseAdFlow, AFailingAnswerRemovesTheAdObject) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string warning;
  };
  // Every row answers with status 200, so the failure lies in the body or in the picture it names.
  // The 60 nested arrays still decode, but an array is no usable link and counts as a missing one,
  // while 80000 levels fail in the decoder itself. The last two rows show that file links are not
  // loaded, in lower or upper case.
  std::vector<Case> cases = {
      {"missing image link", 200, R"({"app_url": "https://jikenbo.example/app"})",
       "AdRequestCompletedCallback image url not found"},
      {"missing app link", 200, R"({"image_url": "http://127.0.0.1/x.png"})",
       "AdRequestCompletedCallback app url not found"},
      {"not JSON", 200, "<html>maintenance</html>", "AdRequestCompletedCallback: JSON Decode Failed text =["},
      {"nested too deep", 200, NestedArrays(80000), "JSON Decode Failed text =[[[[[[["},
      {"a nested app link", 200, R"({"image_url": "http://127.0.0.1/x.png", "app_url": )" + NestedArrays(60) + "}",
       "AdRequestCompletedCallback app url not found"},
      {"a local picture", 200, R"({"app_url": "https://jikenbo.example/app", "image_url": "file:///etc/passwd"})",
       "HttpClient: refused 'file:///etc/passwd'"},
      {"a picture from standard input", 200,
       R"({"app_url": "https://jikenbo.example/app", "image_url": "FILE:///dev/stdin"})",
       "AdManager: the picture FILE:///dev/stdin did not arrive; no house ad"},
  };
  // Each row gets its own server and game, because a failure removes the ad object for the rest of
  // that run.
  for (const Case& c : cases) {
    eng::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    server.SetRoute("/api/index", c.status, c.body);
    HouseAd house(server.Url("/api/index"));
    house.Load();
    auto& h = house.game->h();
    // The wait covers a real exchange with the server. The log is read afterwards to tell the
    // expected reason from any other cause of removal.
    EXPECT_TRUE(house.game->StepUntilReal([&] { return house.Ad() == nullptr; })) << c.name;
    EXPECT_TRUE(h.LogContains(c.warning)) << c.name;
  }
}

// The picture's bytes reach SDL_image only when they begin as a PNG or a JPEG.
TEST(HouseAdFlow, APictureThatIsNeitherPngNorJpegRemovesTheAd) {
  std::string png = TrapsGame::ReadText(std::string(JIKENBO_FIXTURES) + "/traps/house_ad.png");
  EXPECT_EQ(HousePicture::FormatOf(png), HousePicture::Format::Png);
  EXPECT_EQ(HousePicture::FormatOf("\xff\xd8\xff\xe0"), HousePicture::Format::Jpeg);
  // The near misses matter here: "\x89PN" is only the start of the PNG signature, and the empty
  // string has no bytes to judge. The BMP text ends at its zero byte, so just three bytes of it
  // are passed.
  for (const char* other : {"BM\x36\x00", "GIF89a", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "\x89PN", ""})
    EXPECT_EQ(HousePicture::FormatOf(other), HousePicture::Format::Other) << other;

  eng::LoopbackServer server;
  ASSERT_TRUE(server.Start());
  // The picture is served with status 200, so the download succeeds and the ad is refused for its
  // content.
  server.SetRoute("/ad.gif", 200, "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "image/gif");
  server.SetRoute("/api/index", 200,
                  R"({"app_url": "https://jikenbo.example/app", "image_url": ")" + server.Url("/ad.gif") + R"("})");
  HouseAd house(server.Url("/api/index"));
  house.Load();
  EXPECT_TRUE(house.game->StepUntilReal([&] { return house.Ad() == nullptr; }));
  EXPECT_TRUE(house.game->h().LogContains("HousePicture: the download is neither PNG nor JPEG"));
}

TEST(HouseAdFlow, AServerSilentFor61SecondsTimesOutAndRemovesTheAd) {
  eng::LoopbackServer server;
  ASSERT_TRUE(server.Start());
  server.SetRoute("/api/index", {200, "{}", "application/json", 600.0f});  // answers long after the game gave up
  HouseAd house(server.Url("/api/index"));
  house.Load();
  auto& h = house.game->h();
  // The checks at 59 and 61 seconds bracket the timeout: the ad must still be there at the first,
  // and the timeout must be logged by the second.
  h.Advance(59.0f);
  EXPECT_NE(house.Ad(), nullptr);
  h.Advance(2.0f);
  EXPECT_TRUE(h.LogContains("AdRequestCompletedCallback: Connection time out!"));
  // The callback logs the timeout first. The removal is checked one frame later.
  h.Step();
  EXPECT_EQ(house.Ad(), nullptr);
}

TEST(HouseAdFlow, AnEmptyServerAddressSendsNothingAndTheAdWaitsOffScreen) {
  // An empty string is still an override, unlike std::nullopt, which takes the override away.
  HouseAd house(std::string{});
  house.Load();
  auto& h = house.game->h();
  // This is as long as the silent server needed to time out, so a request that had been sent would
  // have logged its timeout by now.
  h.Advance(61.0f);
  ASSERT_NE(house.Ad(), nullptr);
  // Without an answer the ad object stays alive but is never moved onto the screen.
  EXPECT_LT(house.Object()->rect().anchoredPosition().y, -1000);
  EXPECT_FALSE(h.LogContains("AdRequestCompletedCallback"));
  // An empty queue shows that no request is left waiting, which the missing log line alone would
  // not prove.
  EXPECT_EQ(NetworkManager::getInstance().queued(), 0u);
}

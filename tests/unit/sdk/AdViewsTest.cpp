// The rectangle services: banner views (AdMob-like), ADG-like views, Pangle-like
// express banners.
#include <gtest/gtest.h>

#include "SdkTestScene.h"
#include "engine/sdk/DesktopAdgAds.h"
#include "engine/sdk/DesktopBannerViewAds.h"
#include "engine/sdk/DesktopPangleAds.h"

using namespace eng;
using sdktest::SdkScene;

namespace {

// The two scripted outcomes drive the tests: "SF" makes the first rectangle load succeed and the
// second fail, and failFirst 3 makes the first three ADG loads fail, which is also the errorLimit.
// Every latency is 1 s, so advancing 1.05 s is enough for a load to finish. unitsPerPoint 2 turns
// a 300x250 point rectangle into 600x500 canvas units.
const char* kSettings = R"({"unitsPerPoint": 2,
  "admob": {"rectangle": {"latency": 1, "sequence": "SF"}},
  "adg": {"rectangle": {"latency": 1, "failFirst": 3}, "errorLimit": 3},
  "pangle": {"expressBanner": {"latency": 1}}})";
const char* kRect = "ca-app-pub-0000000000000002/0000000021";

// Looks a view up in the System layer. A missing view fails the test without stopping it, and the
// empty Rect returned then keeps the caller from dereferencing null.
Rect Bounds(SdkScene& s, const std::string& name) {
  GameObject* obj = s.Find("Canvas/System/" + name);
  EXPECT_NE(obj, nullptr) << name << " is not on screen";
  return obj ? obj->rect().CanvasBounds() : Rect{};
}

// Being visible needs both a Show still in force and a loaded ad, so the test tries each without
// the other before combining them.
TEST(BannerViews, AViewIsOnScreenOnlyWhileShownAndHoldingAnAd) {
  SdkScene s(kSettings);
  IBannerViewAds& views = s.sdk->bannerViews();
  std::vector<std::string> heard;
  AdViewId id = views.CreateView(kRect, AdSize::MediumRectangle(), AdViewPosition::BottomCenter);
  BannerViewEvents e;
  e.loaded = [&](AdViewId) { heard.push_back("loaded"); };
  e.failedToLoad = [&](AdViewId, const std::string& message) { heard.push_back("failed: " + message); };
  views.SetEvents(id, e);
  std::string name = DesktopBannerViewAds::ObjectName(id);

  views.Show(id);
  EXPECT_EQ(s.Find("Canvas/System/" + name), nullptr) << "shown with no ad yet: nothing to see";
  views.Load(id);
  // Hide arrives while the load is still under way and cancels the earlier Show, so the ad that
  // comes in a second later must stay off screen.
  views.Hide(id);
  s.Advance(1.05f);
  EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
  EXPECT_FALSE(views.IsOnScreen(id)) << "a load does not show a hidden view";
  views.Show(id);
  Rect r = Bounds(s, name);
  EXPECT_FLOAT_EQ(r.w, 600);
  EXPECT_FLOAT_EQ(r.h, 500);
  // The canvas is 750x1334 with its origin in the middle, so the bottom edge is at -1334 / 2 =
  // -667.
  EXPECT_FLOAT_EQ(r.y, -667) << "on the bottom edge";
  EXPECT_FLOAT_EQ(r.x + r.w / 2, 0) << "centred";
  EXPECT_NE(s.TextAt("Canvas/System/" + name + "/txt_line1").find(kRect), std::string::npos);

  views.Load(id);  // the second load fails ("SF"); the shown ad stays
  s.Advance(1.05f);
  ASSERT_EQ(heard.size(), 2u);
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // wording of the message open.
  EXPECT_EQ(heard[1].rfind("failed: ", 0), 0u);
  EXPECT_TRUE(views.IsOnScreen(id));
  views.Hide(id);
  EXPECT_EQ(s.Find("Canvas/System/" + name), nullptr);
}

TEST(BannerViews, ATrapViewSitsInTheMiddleAndADestroyedViewReportsNothing) {
  SdkScene s(kSettings);
  IBannerViewAds& views = s.sdk->bannerViews();
  AdViewId trap = views.CreateView(kRect, AdSize::MediumRectangle(), AdViewPosition::Center);
  views.Load(trap);
  views.Show(trap);
  s.Advance(1.05f);
  Rect r = Bounds(s, DesktopBannerViewAds::ObjectName(trap));
  // A centred view has its middle at the canvas origin, whatever its size.
  EXPECT_EQ(r.Center(), Vec2(0, 0));

  AdViewId gone = views.CreateView(kRect, AdSize::MediumRectangle(), AdViewPosition::BottomCenter);
  int events = 0;
  BannerViewEvents e;
  e.loaded = [&](AdViewId) { ++events; };
  e.failedToLoad = [&](AdViewId, const std::string&) { ++events; };
  views.SetEvents(gone, e);
  views.Load(gone);
  // Destroyed with its load still in flight. The 3 s that follow go well past the 1 s latency, so
  // a result delivered to a dead view would be counted.
  views.Destroy(gone);
  s.Advance(3);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(views.Exists(gone));
  views.Show(gone);  // logged and ignored
}

TEST(BannerViews, TappingAViewOpensTheAdAndComesBack) {
  SdkScene s(kSettings);
  IBannerViewAds& views = s.sdk->bannerViews();
  AdViewId id = views.CreateView(kRect, AdSize::MediumRectangle(), AdViewPosition::Center);
  std::vector<std::string> heard;
  BannerViewEvents e;
  e.opened = [&](AdViewId) { heard.push_back("opened"); };
  e.leavingApplication = [&](AdViewId) { heard.push_back("leaving"); };
  e.closed = [&](AdViewId) { heard.push_back("closed"); };
  views.SetEvents(id, e);
  views.Load(id);
  views.Show(id);
  s.Advance(1.05f);
  ASSERT_TRUE(s.harness->Tap("Canvas/System/" + DesktopBannerViewAds::ObjectName(id)));
  // There is no Advance between the tap and this check, so all three events must have arrived, in
  // this order, by the time Tap returns.
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "leaving", "closed"}));
  // The view takes the tap for itself; nothing may fall through to the game beneath.
  EXPECT_EQ(s.gameTaps, 0);
}

// --- ADG ------------------------------------------------------------------

TEST(AdgViews, AlignmentAndMarginsPlaceTheView) {
  // Margins are listed left, top, right, bottom in points, while the view, canvas and expected
  // centres are in canvas units. The last argument of CanvasCentre, 2, converts them: a bottom
  // margin of -25 moves the centre by -50. An edge alignment uses just the margin of its own edge,
  // so the top 10 does not matter for BOTTOM. With CENTER both margins count by half: (-25 - 10) *
  // 2 / 2 = -35.
  Vec2 view{600, 500}, canvas{750, 1334};
  struct Case {
    const char* h;
    const char* v;
    AdgMargin margin;
    Vec2 centre;
  } cases[] = {
      {"CENTER", "BOTTOM", {0, 0, 0, 0}, {0, -667 + 250}},
      {"CENTER", "BOTTOM", {0, 10, 0, -25}, {0, -667 + 250 - 50}},  // a negative margin pushes past the edge
      {"CENTER", "CENTER", {0, 10, 0, -25}, {0, -35}},
      {"CENTER", "TOP", {0, 10, 0, 0}, {0, 667 - 250 - 20}},
      {"LEFT", "CENTER", {5, 0, 0, 0}, {-375 + 300 + 10, 0}},
      {"RIGHT", "CENTER", {0, 0, 5, 0}, {375 - 300 - 10, 0}},
  };
  for (const Case& c : cases) {
    AdgViewConfig config;
    config.horizontal = c.h;
    config.vertical = c.v;
    config.margin = c.margin;
    EXPECT_EQ(DesktopAdgAds::CanvasCentre(config, view, canvas, 2), c.centre)
        << c.h << "/" << c.v << " margin " << c.margin.left << "," << c.margin.top << "," << c.margin.right << ","
        << c.margin.bottom;
  }
}

// Each test gets a fresh fixture and so a fresh scene, which starts the scripted run of three
// failures over again.
struct AdgTest : testing::Test {
  SdkScene s{kSettings};
  std::vector<std::string> heard;
  // Registers a view with the margins from the table above and returns its id. Configuring
  // requests no ad; that starts with InitView. The events are reduced to short words, and the
  // message is kept just for a received ad.
  AdViewId Configure(const std::string& vertical) {
    AdgViewConfig c;
    c.iosLocationId = "10001";
    c.androidLocationId = "10002";
    c.margin = {0, 10, 0, -25};
    c.vertical = vertical;
    c.callbackObjectName = "AdgRectangleManager";
    AdgEvents e;
    e.receiveAd = [this](const std::string& m) { heard.push_back("receive " + m); };
    e.failedToReceiveAd = [this](const std::string&) { heard.push_back("failed"); };
    e.exceedErrorLimit = [this](const std::string&) { heard.push_back("limit"); };
    e.needConnection = [this](const std::string&) { heard.push_back("connection"); };
    return s.sdk->adg().Configure(c, e);
  }
};

// Three failures in a row use up the error limit, and the third is reported as "limit" in place of
// "failed". Reaching the limit does not block the view: the fourth load fills.
TEST_F(AdgTest, FailuresInARowReachTheErrorLimitAndALaterLoadFills) {
  IAdgAds& adg = s.sdk->adg();
  AdViewId id = Configure("BOTTOM");
  adg.InitView(id);  // the first ad is requested with the view
  // Each round waits for the pending result and then asks again. InitView made request one and the
  // loop makes two and three, so the third result is still outstanding when the loop ends.
  for (int i = 0; i < 2; ++i) {
    s.Advance(1.05f);
    adg.Load(id);
  }
  s.Advance(1.05f);
  EXPECT_EQ(heard, (std::vector<std::string>{"failed", "failed", "limit"}));
  adg.Load(id);
  s.Advance(1.05f);
  EXPECT_EQ(heard.back(), "receive ReceiveAd");
  EXPECT_FALSE(adg.IsOnScreen(id)) << "configured hidden";
  adg.Show(id);
  EXPECT_TRUE(adg.IsOnScreen(id));
  EXPECT_NE(s.TextAt("Canvas/System/" + DesktopAdgAds::ObjectName(id) + "/txt_line1").find("10002"),
            std::string::npos)
      << "labelled with the Android location id";
  adg.SetPosition(id, "CENTER", "CENTER");
  // The new alignment applies to a view already on screen, and gives the same -35 as the CENTER
  // row of the table.
  EXPECT_EQ(Bounds(s, DesktopAdgAds::ObjectName(id)).Center(), Vec2(0, -35));
  adg.Hide(id);
  EXPECT_EQ(s.Find("Canvas/System/" + DesktopAdgAds::ObjectName(id)), nullptr);
}

TEST_F(AdgTest, OfflineLoadsAskForAConnection) {
  s.online = false;
  AdViewId id = Configure("BOTTOM");
  // Were this call to count, "connection" would be heard twice below.
  s.sdk->adg().Load(id);  // before InitView: ignored
  s.sdk->adg().InitView(id);
  s.Advance(1.05f);
  // Being offline is reported as its own event, with no "failed" beside it, although the settings
  // script this load to fail.
  EXPECT_EQ(heard, std::vector<std::string>{"connection"});
}

// --- Pangle ---------------------------------------------------------------

TEST(PangleAds, ADislikedBannerIsDestroyedAndReportsTheReason) {
  SdkScene s(kSettings);
  IPangleAds& pangle = s.sdk->pangle();
  std::vector<AdViewId> ads;
  PangleAdRequest request;
  request.slotId = "900000002";
  // The braces hold the success handler followed by the failure handler, which is left empty here.
  pangle.LoadExpressBanner(request, {[&](const std::vector<AdViewId>& got) { ads = got; }, {}});
  s.Advance(1.05f);
  ASSERT_EQ(ads.size(), 1u);
  AdViewId ad = ads[0];
  std::string disliked;
  PangleInteraction listener;
  listener.disliked = [&](AdViewId, int index, const std::string& reason) {
    disliked = std::to_string(index) + " " + reason;
  };
  // The interval is in milliseconds, so 30000 matches the 30.05 s advanced below.
  pangle.SetSlideInterval(ad, 30000);
  pangle.Show(ad, AdViewPosition::BottomCenter, listener);
  std::string view = "Canvas/System/" + DesktopPangleAds::ObjectName(ad);
  EXPECT_NE(s.TextAt(view + "/txt_line1").find("900000002"), std::string::npos);
  EXPECT_EQ(s.TextAt(view + "/txt_line2"), "creative #1");
  s.Advance(30.05f);
  EXPECT_EQ(s.TextAt(view + "/txt_line2"), "creative #2") << "slides on every 30 s";

  ASSERT_TRUE(s.harness->Tap(view + "/btn_dislike"));
  // Reasons are numbered from zero, so reason_1 must report index 1 and the text at
  // DislikeReasons()[1].
  ASSERT_TRUE(s.harness->Tap(view + "/dislike_reasons/reason_1"));
  s.Advance(0.1f);
  EXPECT_EQ(disliked, "1 " + IPangleAds::DislikeReasons()[1]);
  // Picking a reason ends the banner's life: the id is no longer known and its object has left the
  // scene, without a call from the game.
  EXPECT_FALSE(pangle.Exists(ad));
  EXPECT_EQ(s.Find(view), nullptr);
  EXPECT_EQ(s.gameTaps, 0);
}

TEST(PangleAds, AFailedLoadReportsAnErrorAndDeliversNoAd) {
  SdkScene s(R"({"pangle": {"expressBanner": {"latency": 1, "fillRate": 0}}})");
  std::string error;
  PangleAdRequest request;
  request.slotId = "900000002";
  // The success handler writes "loaded" into the same string, so a wrongly delivered ad and a
  // missing callback (an empty string) both differ from the expected text.
  s.sdk->pangle().LoadExpressBanner(request, {[&](const std::vector<AdViewId>&) { error = "loaded"; },
                                              [&](int code, const std::string& m) { error = m; }});
  s.Advance(1.05f);
  EXPECT_EQ(error, "No fill");
}

}  // namespace

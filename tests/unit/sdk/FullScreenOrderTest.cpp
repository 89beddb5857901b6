// A full-screen creative stays over every view of the services while it is up,
// also over the views that appear after it: the rectangles, the ADG and Pangle
// views and the banner all go in below it, and only come to the top once it closes.
#include <gtest/gtest.h>

#include <functional>

#include "SdkTestScene.h"
#include "engine/input/Input.h"
#include "engine/sdk/DesktopAdMediation.h"
#include "engine/sdk/DesktopAdgAds.h"
#include "engine/sdk/DesktopBannerViewAds.h"
#include "engine/sdk/DesktopPangleAds.h"
#include "engine/sdk/TestCreative.h"

using namespace eng;
using sdktest::SdkScene;

namespace {

// A fill rate of 1 everywhere makes each load succeed, so a view that fails to appear points at
// ordering or showing and not at a random miss. The 5 s countdown leaves a rewarded video
// unfinished while a view takes 1.05 s to appear.
const char* kSettings = R"({"unitsPerPoint": 2, "rewardedCountdownSeconds": 5,
  "mediation": {"initLatency": 1, "interstitial": {"latency": 1, "fillRate": 1},
                "rewarded": {"latency": 1, "fillRate": 1}, "banner": {"latency": 1, "fillRate": 1}},
  "admob": {"rectangle": {"latency": 1, "fillRate": 1}},
  "adg": {"rectangle": {"latency": 1, "fillRate": 1}},
  "pangle": {"expressBanner": {"latency": 1, "fillRate": 1}}})";
const char* kKey = "TEST-jikenbo-desktop-mediation-sdk-key-not-a-real-key-00000000000000000000000000000000";
const char* kFullScreenUnit = "0000000000000201";
const char* kBannerUnit = "0000000000000301";
const char* kRect = "ca-app-pub-0000000000000002/0000000021";

// Each makes one kind of view appear (asked for, loaded and shown) and returns its
// object's name in the System layer.
struct ViewKind {
  const char* name;
  // Must advance the scene far enough for the view to be on screen before returning, since the
  // test looks the name up at once.
  std::function<std::string(SdkScene&)> appear;
};

// The list mixes positions on purpose: views in the middle and views on the bottom edge must both
// end up covered. A new kind of view is added here and is then tested under both full-screen
// formats.
const ViewKind kViews[] = {
    {"banner-view rectangle at the bottom",
     [](SdkScene& s) {
       IBannerViewAds& views = s.sdk->bannerViews();
       AdViewId id = views.CreateView(kRect, AdSize::MediumRectangle(), AdViewPosition::BottomCenter);
       views.Load(id);
       views.Show(id);
       s.Advance(1.05f);
       return DesktopBannerViewAds::ObjectName(id);
     }},
    {"banner-view trap rectangle in the middle",
     [](SdkScene& s) {
       IBannerViewAds& views = s.sdk->bannerViews();
       AdViewId id = views.CreateView(kRect, AdSize::MediumRectangle(), AdViewPosition::Center);
       views.Load(id);
       views.Show(id);
       s.Advance(1.05f);
       return DesktopBannerViewAds::ObjectName(id);
     }},
    {"ADG view",
     [](SdkScene& s) {
       AdgViewConfig config;
       config.androidLocationId = config.iosLocationId = "10002";
       config.vertical = "CENTER";
       AdViewId id = s.sdk->adg().Configure(config, {});
       // The order matters: InitView requests the ad, and the view starts out hidden, so Show is
       // needed before the arriving ad can be seen.
       s.sdk->adg().InitView(id);
       s.sdk->adg().Show(id);
       s.Advance(1.05f);
       return DesktopAdgAds::ObjectName(id);
     }},
    {"Pangle express banner",
     [](SdkScene& s) {
       std::vector<AdViewId> ads;
       PangleAdRequest request;
       request.slotId = "900000002";
       // The handler writes to the local ads by reference, which works because Advance delivers
       // the result before this function returns.
       s.sdk->pangle().LoadExpressBanner(request, {[&](const std::vector<AdViewId>& got) { ads = got; }, {}});
       s.Advance(1.05f);
       // Handing back a name that no object has lets the test stop at its "did not appear" check,
       // with the cause in the message, instead of indexing an empty list.
       if (ads.empty()) return std::string("<no Pangle ad>");
       s.sdk->pangle().Show(ads[0], AdViewPosition::Center, {});
       return DesktopPangleAds::ObjectName(ads[0]);
     }},
    {"mediation banner",
     [](SdkScene& s) {
       s.sdk->mediation().CreateBanner(kBannerUnit, AdViewPosition::BottomCenter);
       // The banner is shown before its ad arrives and appears by itself during the Advance. It
       // relies on the test having initialised the mediation already.
       s.sdk->mediation().ShowBanner(kBannerUnit);
       s.Advance(1.05f);
       return std::string("AdBanner_") + kBannerUnit;
     }},
};

// The object a tap at the middle of `path` lands on.
std::string HitAt(SdkScene& s, Vec2 point) {
  GameObject* hit = Input::Raycast(s.harness->app().scene(), point);
  return hit ? hit->Path() : "<nothing>";
}

// A prefix test, so a hit on the root itself counts as well as one on a child such as a label or
// button.
bool Under(const std::string& path, const std::string& root) { return path.rfind(root, 0) == 0; }

}  // namespace

TEST(FullScreenOrder, AViewThatAppearsWhileAFullScreenAdIsUpStaysBelowItUntilItCloses) {
  for (bool rewarded : {false, true}) {
    for (const ViewKind& kind : kViews) {
      SCOPED_TRACE(std::string(kind.name) + (rewarded ? " under a rewarded video" : " under an interstitial"));
      // A new scene for each of the ten combinations, so no ad, id or sibling order carries over
      // from the one before.
      SdkScene s(kSettings);
      IAdMediation& m = s.sdk->mediation();
      m.Initialize(kKey, {});
      s.Advance(1.05f);
      rewarded ? m.LoadRewardedAd(kFullScreenUnit) : m.LoadInterstitial(kFullScreenUnit);
      s.Advance(1.05f);
      rewarded ? m.ShowRewardedAd(kFullScreenUnit) : m.ShowInterstitial(kFullScreenUnit);
      std::string creative = std::string("Canvas/System/") +
                             (rewarded ? DesktopAdMediation::kRewardedName : DesktopAdMediation::kInterstitialName);
      ASSERT_NE(s.Find(creative), nullptr);

      std::string view = "Canvas/System/" + kind.appear(s);
      GameObject* drawn = s.Find(view);
      ASSERT_NE(drawn, nullptr) << view << " did not appear";
      // Kept for after the creative closes, so both hit checks probe the same spot.
      Vec2 middle = drawn->rect().CanvasBounds().Center();
      EXPECT_TRUE(Under(HitAt(s, middle), creative)) << "a tap on the view lands on " << HitAt(s, middle);
      // Siblings with a lower index are drawn first and so lie underneath. The two indices can be
      // compared because both objects are direct children of System.
      EXPECT_LT(drawn->SiblingIndex(), s.Find(creative)->SiblingIndex()) << "drawn below the creative";

      ASSERT_TRUE(s.harness->Tap(creative + "/" + TestCreative::kCloseName));
      s.Advance(0.1f);
      ASSERT_EQ(s.Find(creative), nullptr);
      // The view must now receive the hit itself, which shows that it was merely covered and not
      // hidden or removed by the creative.
      EXPECT_TRUE(Under(HitAt(s, middle), view)) << "once it closes, a tap lands on " << HitAt(s, middle);
      // HitAt casts a ray without tapping, so the tap on the close button is the one that could
      // have leaked through to the game.
      EXPECT_EQ(s.gameTaps, 0);
    }
  }
}

/*
 * Checks the rectangle ads: which placements the remote weights set up, which one a drawn network
 * number shows, when failed units are set up again, and how hiding works. Tests put weights into
 * the content document and latencies or failures into the simulation, then ask the managers what
 * they show. Hiding goes through GameManager and also starts reloads, so a test that shows another
 * ad afterwards has to wait for the load first. The last test needs no ads and checks the size
 * calculation for nested rectangles.
 */
#include <gtest/gtest.h>

#include "AdsGame.h"
#include "ads/AdPlacement.h"
#include "ads/AdgRectangleManager.h"
#include "ads/PangleManager.h"
#include "ads/PangleManager2nd.h"
#include "ads/RectangleManager.h"
#include "ads/RectangleManager2nd.h"
#include "ads/RectangleManager3rd.h"
#include "ads/TrapRectangleManager.h"
#include "ads/TrapRectangleManager2nd.h"
#include "core/GameManager.h"
#include "engine/sdk/SdkServices.h"

using nlohmann::json;

namespace {

// Only the named weights are above 0.
json Weights(json weights = json::object()) {
  // Starting from zeros matters because the status is merged into a fixture document, whose own
  // weights would otherwise stay in force for the keys a test leaves out.
  json all = {{"admob_ratio", 0},      {"admob_ratio_2", 0},      {"admob_ratio_3", 0},      {"adg_ratio", 0},
              {"pangle_ratio", 0},     {"trap_admob_ratio", 0},   {"trap_admob_ratio_2", 0}, {"trap_admob_ratio_3", 0},
              {"trap_adg_ratio", 0},   {"trap_pangle_ratio", 0}};
  // Merging a patch that is not an object would replace the whole table instead of adding to it.
  if (weights.is_object()) all.merge_patch(weights);
  return all;
}

// Only the AdMob part varies between tests; ADG and Pangle fill after 0.5 s in each of them.
json Rectangles(json admob) {
  return {{"admob", {{"rectangle", admob}}},
          {"adg", {{"rectangle", {{"latency", 0.5}, {"fillRate", 1}}}}},
          {"pangle", {{"expressBanner", {{"latency", 0.5}, {"fillRate", 1}}}}}};
}

RectangleManager& First() { return *RectangleManager::Instance(); }

}  // namespace

TEST(RectangleFlow, TheFirstUnitShowsNothingBeforeALoadAndThenTheViewOfThePositionAskedFor) {
  AdsGameOptions o;
  o.status = Weights({{"admob_ratio", 100}});
  // The 2 s load leaves room for a request made before an ad is there.
  o.simulation = Rectangles({{"latency", 2.0}, {"fillRate", 1}});
  AdsGame game(o);
  ASSERT_TRUE(game.loaded());
  // The first unit keeps one view for each position, which is why the checks below name a
  // position.
  ASSERT_EQ(First().rectangleViewList.size(), 3u);
  First().ShowRectangle(RectangleManager::QandA);
  game.h().Step();
  EXPECT_FALSE(First().IsShowing(RectangleManager::QandA));
  ASSERT_TRUE(game.h().AdvanceUntil([] { return First().isLoaded; }, 5));
  First().ShowRectangle(RectangleManager::QandA);
  game.h().Advance(0.5f);
  EXPECT_TRUE(First().IsShowing(RectangleManager::QandA));
  EXPECT_FALSE(First().IsShowing(RectangleManager::AfterResult));
  GameManager::Instance()->HideRectangle();
  EXPECT_FALSE(First().IsShowing(RectangleManager::QandA));
  // One view was on screen, yet the reload line is expected three times, once for each view.
  EXPECT_EQ(game.CountLine("### Admob HideRectangle = RectangleManager == Reload Rectangle ALL"), 3);
}

// A unit whose loads keep failing is set up again after its delay: the first unit
// once per 180 s however many of its three views fail, the second and third 30 s
// after every failure.
TEST(RectangleFlow, UnitsWhoseLoadsFailAreSetUpAgainAfterTheirDelay) {
  struct Case {
    const char* weight;
    const char* setupLine;
    double delay;
  };
  for (const Case& c : {Case{"admob_ratio", "### Admob Setup Rectangle", 180},
                        Case{"admob_ratio_2", "### Admob Setup Rectangle 2nd", 30},
                        Case{"admob_ratio_3", "### Admob Setup Rectangle 3rd", 30}}) {
    AdsGameOptions o;
    o.status = Weights({{c.weight, 100}});
    o.simulation = Rectangles({{"latency", 1.0}, {"fillRate", 0}});
    // The first setup has to fall inside the watched window, so the test doesn't wait for the
    // start.
    o.waitForStart = false;
    AdsGame game(o);
    ASSERT_TRUE(game.loaded()) << c.weight;
    // For the first unit the window is 2 * (180 + 1) + 3 = 365 s. Setups come at about 0, 181 and
    // 362 s after the first, and a fourth would need 543 s. For a delay of 30 the window is 65 s,
    // with setups at 0, 31 and 62 s.
    std::vector<double> setups = game.TimesOfLine(c.setupLine, float(2 * (c.delay + 1) + 3));
    ASSERT_EQ(setups.size(), 3u) << c.weight;
    // One second of loading before each failure, then the delay.
    EXPECT_NEAR(setups[1] - setups[0], c.delay + 1, 0.05) << c.weight;
    EXPECT_NEAR(setups[2] - setups[1], c.delay + 1, 0.05) << c.weight;
  }
}

TEST(RectangleFlow, HidingRectanglesLeavesAFirstUnitThatWasNeverSetUpUntouched) {
  AdsGameOptions o;
  o.status = Weights({{"admob_ratio_2", 100}});
  AdsGame game(o);
  ASSERT_TRUE(game.loaded());
  // Only the second unit has a weight, so the first has no views, and hiding must neither create
  // them nor start a reload.
  GameManager::Instance()->HideRectangle();
  EXPECT_TRUE(First().rectangleViewList.empty());
  EXPECT_EQ(game.CountLog("Reload Rectangle ALL"), 0);
  // Asking a unit without views for a position has to be harmless too, and logs no show line.
  First().ShowRectangle(RectangleManager::BeforeResult);
  EXPECT_EQ(game.CountLog("### Admob ShowRectangle = RectangleManager = Show"), 0);
}

TEST(RectangleFlow, WithTestAdsSwitchedOnOnlyTheFirstUnitsAskForTheTestId) {
  AdsGameOptions o;
  o.status = Weights({{"admob_ratio", 40}, {"admob_ratio_2", 30}, {"admob_ratio_3", 30}, {"trap_admob_ratio", 50},
                      {"trap_admob_ratio_2", 50}});
  // The switch is added to the same status object as the weights, so both reach the game in one
  // document.
  o.status["admob_testAd_on"] = 1;
  AdsGame game(o);
  ASSERT_TRUE(game.loaded());
  const std::string testId = game.app().sdk().bannerViews().testUnitId();
  EXPECT_TRUE(GameManager::Instance()->IsAdmobDebugMode);
  EXPECT_EQ(First().UnitId(), testId);
  EXPECT_EQ(TrapRectangleManager::Instance()->UnitId(), testId);
  EXPECT_EQ(RectangleManager2nd::Instance()->UnitId(), "ca-app-pub-0000000000000002/0000000022");
  EXPECT_EQ(RectangleManager3rd::Instance()->UnitId(), "ca-app-pub-0000000000000002/0000000023");
  // The second trap unit is expected to have the same unit id as the normal second unit.
  EXPECT_EQ(TrapRectangleManager2nd::Instance()->UnitId(), "ca-app-pub-0000000000000002/0000000022");
}

// Each placement is set up when its normal or its trap weight is above 0 (Pangle
// only in a scene that uses it).
TEST(RectangleFlow, ThePlacementsSetUpAreTheOnesTheRemoteWeightsAllow) {
  struct Case {
    const char* name;
    json weights;
    bool pangleMode;
    bool first, second, third, adg, pangle;
  };
  // After the weights come the Pangle switch of the scene and then the expected placements: first,
  // second, third, ADG, Pangle. In the second row only trap weights are set, and they still bring
  // up the first, the third and ADG.
  const Case cases[] = {
      {"all 0", Weights(), true, false, false, false, false, false},
      {"trap weights alone", Weights({{"trap_admob_ratio", 5}, {"trap_admob_ratio_3", 5}, {"trap_adg_ratio", 5}}), false,
       true, false, true, true, false},
      {"normal weights alone", Weights({{"admob_ratio_2", 50}, {"pangle_ratio", 50}}), true, false, true, false, false,
       true},
      {"Pangle weight in a scene without Pangle", Weights({{"pangle_ratio", 100}}), false, false, false, false, false,
       false},
  };
  for (const Case& c : cases) {
    AdsGameOptions o;
    o.status = c.weights;
    // Whether a scene uses Pangle is a field of the scene object and not part of the remote
    // document, so a weight of 100 alone is not enough.
    o.gameManagerFields = {{"UsePangleMode", c.pangleMode}};
    AdsGame game(o);
    ASSERT_TRUE(game.loaded()) << c.name;
    EXPECT_EQ(First().rectangleViewList.size(), c.first ? 3u : 0u) << c.name;
    EXPECT_EQ(RectangleManager2nd::Instance()->HasView(), c.second) << c.name;
    EXPECT_EQ(RectangleManager3rd::Instance()->HasView(), c.third) << c.name;
    EXPECT_EQ(game.CountLine("ADG Setup ADG Rectangle"), c.adg ? 1 : 0) << c.name;
    // The Pangle managers are asked for a loaded ad, not just for a setup, so time has to pass
    // before the check.
    game.h().Advance(3);
    EXPECT_EQ(PangleManager::Instance()->HasExpressBannerAd(), c.pangle) << c.name;
    // Both Pangle managers follow the same weight, so one expected value serves for the two.
    EXPECT_EQ(PangleManager2nd::Instance()->HasExpressBannerAd(), c.pangle) << c.name;
  }
}

// The drawn number picks the manager; network 4 shows what the screen asks for.
TEST(RectangleFlow, EachNetworkNumberShowsItsOwnPlacementAndHidingTakesThemAllOff) {
  AdsGameOptions o;
  o.status = Weights({{"admob_ratio", 20}, {"admob_ratio_2", 20}, {"admob_ratio_3", 20}, {"adg_ratio", 20},
                      {"pangle_ratio", 20}});
  o.gameManagerFields = {{"UsePangleMode", true}};
  o.simulation = Rectangles({{"latency", 0.5}, {"fillRate", 1}});
  AdsGame game(o);
  ASSERT_TRUE(game.loaded());
  // Each manager must be able to show before the loop starts, or a missing ad would look like a
  // wrong choice of manager.
  ASSERT_TRUE(game.h().AdvanceUntil(
      [] {
        return First().isLoaded && RectangleManager2nd::Instance()->isLoaded && RectangleManager3rd::Instance()->isLoaded &&
               PangleManager::Instance()->HasExpressBannerAd() && AdgRectangleManager::adg_init_flag;
      },
      5));
  // Each manager has a fixed place in the string, so "--2--" proves both that the third unit shows
  // and that the other four don't.
  auto showing = [] {
    std::string s;
    s += First().IsShowing(RectangleManager::BeforeResult) ? '0' : '-';
    s += RectangleManager2nd::Instance()->IsShowing() ? '1' : '-';
    s += RectangleManager3rd::Instance()->IsShowing() ? '2' : '-';
    s += AdgRectangleManager::Instance()->IsShowing() ? '3' : '-';
    s += PangleManager::Instance()->IsShowing() ? '4' : '-';
    return s;
  };
  struct Case {
    int32_t network;
    AdPlacement::Network4 four;
    const char* expected;
  };
  // Network 4 appears three times because the screen decides what it means: nothing, the ADG
  // rectangle, which is the one network 3 shows, or Pangle.
  for (const Case& c : {Case{0, AdPlacement::Network4::Nothing, "0----"}, Case{1, AdPlacement::Network4::Nothing, "-1---"},
                        Case{2, AdPlacement::Network4::Nothing, "--2--"}, Case{3, AdPlacement::Network4::Nothing, "---3-"},
                        Case{4, AdPlacement::Network4::Nothing, "-----"}, Case{4, AdPlacement::Network4::Adg, "---3-"},
                        Case{4, AdPlacement::Network4::Pangle, "----4"}}) {
    AdPlacement::ShowRectangle(c.network, RectangleManager::BeforeResult, c.four);
    game.h().Step();
    EXPECT_EQ(showing(), c.expected) << "network " << c.network;
    GameManager::Instance()->HideRectangle();
    game.h().Step();
    EXPECT_EQ(showing(), "-----") << "after hiding network " << c.network;
    ASSERT_TRUE(game.h().AdvanceUntil(
        [] { return First().isLoaded && PangleManager::Instance()->HasExpressBannerAd(); }, 5));
    // The condition above covers just the first unit and Pangle. The extra 3 s give the others
    // time for their 0.5 s reloads before the next case.
    game.h().Advance(3);
  }
}

// A screen shows the second unit while the reload its last hide asked for is under
// way; the view still holds its earlier ad, so it comes up. When that reload then
// fails, the next hide must still take the view off, or the stale ad stays over the
// following screens and takes their taps.
TEST(RectangleFlow, AViewShownWhileItsReloadFailsIsStillTakenOffByTheNextHide) {
  AdsGameOptions o;
  o.status = Weights({{"admob_ratio_2", 100}});
  // Loads: the unit's view, the trap unit set up beside it, then the reload.
  o.simulation = Rectangles({{"latency", 1.0}, {"sequence", "SSF"}, {"fillRate", 1}});
  AdsGame game(o);
  ASSERT_TRUE(game.loaded());
  RectangleManager2nd& second = *RectangleManager2nd::Instance();
  ASSERT_TRUE(game.h().AdvanceUntil([&] { return second.isLoaded; }, 5));
  GameManager::Instance()->HideRectangle();  // hidden, reloading
  second.ShowRectangle();
  game.h().Step();
  ASSERT_TRUE(second.IsShowing());
  // The reload takes 1 s, so 1.5 s is enough for it to fail while the view stays up.
  game.h().Advance(1.5f);  // the reload fails
  // This is the state that matters: the unit counts as not loaded although its view is on screen,
  // so hiding must not depend on isLoaded.
  ASSERT_FALSE(second.isLoaded);
  GameManager::Instance()->HideRectangle();
  game.h().Step();
  EXPECT_FALSE(second.IsShowing());
}

// A rectangle's size is its parent's size times the distance between its anchors, plus its size
// delta, worked out for each axis. The parent's size follows the same rule up to the root canvas,
// so the probes are nested to cover more than one level.
TEST(RectangleFlow, TheSizeOfARectangleFollowsItsAnchorsUpToTheRootCanvas) {
  AdsGame game;
  ASSERT_TRUE(game.loaded());
  GameManager& gm = *GameManager::Instance();
  eng::GameObject* canvas = game.h().Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(gm.GetRectSize(*canvas), (eng::Vec2{750, 1334}));

  eng::GameObject* fill = canvas->AddChild("probe_fill");  // stretched, 20 units in from each side
  fill->rect().SetAnchors({0, 0}, {1, 1});
  fill->rect().SetSizeDelta({-40, -40});
  eng::GameObject* half = fill->AddChild("probe_half");  // the left half, 10 wider
  half->rect().SetAnchors({0, 0}, {0.5f, 1});
  half->rect().SetSizeDelta({10, 0});
  eng::GameObject* fixed = canvas->AddChild("probe_fixed");  // a fixed 300 x 200 box
  fixed->rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  fixed->rect().SetSizeDelta({300, 200});
  eng::GameObject* inFixed = fixed->AddChild("probe_in_fixed");
  inFixed->rect().SetAnchors({0, 0}, {1, 1});
  inFixed->rect().SetSizeDelta({-100, -100});

  // 750 - 40 = 710 and 1334 - 40 = 1294.
  EXPECT_EQ(gm.GetRectSize(*fill), (eng::Vec2{710, 1294}));
  // Half of the parent's 710 plus 10 is 365; the height is the parent's 1294 in full.
  EXPECT_EQ(gm.GetRectSize(*half), (eng::Vec2{365, 1294}));
  // Both anchors lie on one point, so the parent adds nothing and the size delta is the size.
  EXPECT_EQ(gm.GetRectSize(*fixed), (eng::Vec2{300, 200}));
  // The parent is the fixed box and not the canvas: 300 - 100 = 200 and 200 - 100 = 100.
  EXPECT_EQ(gm.GetRectSize(*inFixed), (eng::Vec2{200, 100}));
}

// The trap managers against recording stand-ins of the banner-view and ADG
// services, in a small scene that holds only the trap and tracking managers.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "ads/AdgTrapRectangleManager.h"
#include "ads/TrapComponents.h"
#include "ads/TrapRectangleManager.h"
#include "ads/TrapRectangleManager2nd.h"
#include "ads/TrapRectangleManager3rd.h"
#include "core/GameComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sdk/SdkServices.h"
#include "engine/testing/Harness.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/TempDir.h"
#include "tracking/TrackingComponents.h"

namespace fs = std::filesystem;

namespace {

// Keeps a record for each view and answers nothing by itself: a view counts as loaded or failed
// only when the test calls Fill or Fail. That lets a test look at the manager before, between and
// after the answers.
struct FakeBannerViews : eng::IBannerViewAds {
  struct View {
    std::string unitId;
    eng::AdViewPosition position;
    eng::BannerViewEvents events;
    int loads = 0;
    bool shown = false;
  };
  std::map<eng::AdViewId, View> views;
  // Ids count up and are not reused, so a view made after a Destroy can be told from the one it
  // replaces. The retry test depends on this.
  eng::AdViewId next = 1;

  eng::AdViewId CreateView(const std::string& unitId, eng::AdSize, eng::AdViewPosition position, eng::Vec2) override {
    views[next] = View{unitId, position, {}, 0, false};
    return next++;
  }
  void SetEvents(eng::AdViewId v, eng::BannerViewEvents e) override { views[v].events = std::move(e); }
  void Load(eng::AdViewId v) override { views[v].loads++; }
  void Show(eng::AdViewId v) override { views[v].shown = true; }
  void Hide(eng::AdViewId v) override { views[v].shown = false; }
  void Destroy(eng::AdViewId v) override { views.erase(v); }
  bool Exists(eng::AdViewId v) const override { return views.count(v) > 0; }
  bool IsOnScreen(eng::AdViewId v) const override { return Exists(v) && views.at(v).shown; }
  std::string testUnitId() const override { return "ca-app-pub-0000000000000000/0000000000"; }

  // Needs at least one view and gives the one with the lowest id. The reference stays good while
  // that view is in the map, since std::map does not move its entries.
  View& Only() { return views.begin()->second; }
  // Calls the handler the manager registered, so SetEvents must have come first; the same holds
  // for Fail.
  void Fill() { Only().events.loaded(views.begin()->first); }
  void Fail() { Only().events.failedToLoad(views.begin()->first, "No fill"); }
};

// Stands for a single view, so the methods ignore the id and Configure returns 1 each time. Calls
// are counted or stored, and the test plays the service's answers by calling the stored events
// itself.
struct FakeAdg : eng::IAdgAds {
  eng::AdgViewConfig config;
  eng::AdgEvents events;
  int inits = 0, loads = 0, resumes = 0, pauses = 0;
  bool shown = false;
  std::string horizontal, vertical;

  eng::AdViewId Configure(eng::AdgViewConfig c, eng::AdgEvents e) override {
    config = std::move(c);
    events = std::move(e);
    return 1;
  }
  void InitView(eng::AdViewId) override { inits++; }
  void Load(eng::AdViewId) override { loads++; }
  void Show(eng::AdViewId) override { shown = true; }
  void Hide(eng::AdViewId) override { shown = false; }
  void Pause(eng::AdViewId) override { pauses++; }
  void Resume(eng::AdViewId) override { resumes++; }
  void SetPosition(eng::AdViewId, const std::string& h, const std::string& v) override {
    horizontal = h;
    vertical = v;
  }
  void SetEasyPositioning(eng::AdViewId, bool) override {}
  void Destroy(eng::AdViewId) override {}
  bool IsOnScreen(eng::AdViewId) const override { return shown; }
  // Worked out from the counts: one pause and no resume is paused, one of each is running.
  bool IsPaused(eng::AdViewId) const override { return pauses > resumes; }
};

// The shipped assets with the fixture scene as scenes/services.json, removed when
// the program ends.
std::string AssetsWithServicesScene() {
  // Both statics are set up on the first call and shared by every later scene in the process. The
  // folder must be declared before dir, whose initializer fills it.
  static TempDir folder("jikenbo_traps_unit_");
  static std::string dir = [] {
    LinkShippedAssets(folder.path, {"scenes"});
    fs::create_directories(folder.path / "scenes");
    fs::copy_file(fs::path(JIKENBO_FIXTURES) / "traps/scenes/services.json", folder.path / "scenes/services.json");
    return folder.path.string();
  }();
  return dir;
}

// Order matters in the constructor: both fakes replace the real services before the scene loads,
// so no component of the scene can reach the real ones. The harness's app owns the fakes; banner
// and adg only point at them and are good as long as the harness lives.
struct ManagersScene {
  ManagersScene() {
    eng::AppConfig c;
    c.assetsDir = AssetsWithServicesScene();
    c.dataDir = data.path.string();
    c.headless = true;
    c.seed = 1;
    harness = std::make_unique<eng::Harness>(c);
    auto views = std::make_unique<FakeBannerViews>();
    banner = views.get();
    harness->app().sdk().Replace(std::unique_ptr<eng::IBannerViewAds>(std::move(views)));
    auto adgService = std::make_unique<FakeAdg>();
    adg = adgService.get();
    harness->app().sdk().Replace(std::unique_ptr<eng::IAdgAds>(std::move(adgService)));
    RegisterGameComponents(registry);
    // RegisterGameComponents may already have brought these in, so one name from each group is
    // looked up first to avoid registering the group twice.
    if (!registry.Has("TrapRectangleManager")) RegisterTrapComponents(registry);
    if (!registry.Has("TenjinManager")) RegisterTrackingComponents(registry);
    loaded = harness->LoadScene("scenes/services.json", registry);
    harness->Step();
  }
  // Declared before the harness and so destroyed after it: the data folder outlives the app that
  // uses it.
  TempDir data{"jikenbo_traps_data_"};
  std::unique_ptr<eng::Harness> harness;
  eng::ComponentRegistry registry;
  FakeBannerViews* banner = nullptr;
  FakeAdg* adg = nullptr;
  // Kept for the test to check, because gtest's fatal assertions cannot be used in a constructor.
  bool loaded = false;
};

// Returns the shared base type so that one test body can run against all three managers. Needs a
// live ManagersScene, and any number other than 1 or 2 gives the third.
AdmobTrapRectangle& Unit(int n) {
  if (n == 1) return *TrapRectangleManager::Instance();
  if (n == 2) return *TrapRectangleManager2nd::Instance();
  return *TrapRectangleManager3rd::Instance();
}

}  // namespace

TEST(AdmobTrapRectangle, AViewInTheMiddleIsShownOnlyOnceLoadedAndReloadsWhenHidden) {
  for (int n : {1, 2, 3}) {
    // A new scene for each unit starts with no views, so Only() is sure to be the view of the unit
    // under test.
    ManagersScene s;
    ASSERT_TRUE(s.loaded);
    AdmobTrapRectangle& unit = Unit(n);
    unit.Setup();
    ASSERT_EQ(s.banner->views.size(), 1u);
    auto& view = s.banner->Only();
    EXPECT_EQ(view.position, eng::AdViewPosition::Center) << n;
    EXPECT_EQ(view.unitId, "ca-app-pub-0000000000000002/00000000" + std::to_string(20 + n)) << n;
    EXPECT_EQ(view.loads, 1);
    unit.ShowRectangle();
    EXPECT_FALSE(view.shown) << "shown before it loaded, unit " << n;
    unit.HideRectangle();
    EXPECT_EQ(view.loads, 1) << "an unloaded unit has nothing to hide";
    s.banner->Fill();
    unit.ShowRectangle();
    EXPECT_TRUE(view.shown);
    unit.HideRectangle();
    EXPECT_FALSE(view.shown);
    // One load came from Setup and one from hiding; the hide before Fill added none.
    EXPECT_EQ(view.loads, 2);
    EXPECT_TRUE(unit.isLoaded);  // hidden and reloading still counts as loaded
  }
}

// Only the first unit sets itself up again, 30 s after each failure; the second and
// third stay empty for the run.
TEST(AdmobTrapRectangle, OnlyTheFirstUnitTriesAgainThirtySecondsAfterAFailure) {
  for (int n : {1, 2, 3}) {
    ManagersScene s;
    Unit(n).Setup();
    eng::AdViewId first = s.banner->views.begin()->first;
    s.banner->Fail();
    EXPECT_FALSE(Unit(n).isLoaded);
    // The two advances stand on either side of the delay: 29 s is too early, 30.5 s in total is
    // past it.
    s.harness->Advance(29.0f);
    EXPECT_TRUE(s.banner->Exists(first)) << n;
    s.harness->Advance(1.5f);
    // Both parts are needed: the failed view must be gone and exactly one new view must stand in
    // its place. For the second and third units the failed view is still there, so this is false.
    bool setUpAgain = !s.banner->Exists(first) && s.banner->views.size() == 1;
    EXPECT_EQ(setUpAgain, n == 1) << n;
  }
}

TEST(AdmobTrapRectangle, ShowTrapShowsTheViewWithoutAskingWhetherItLoaded) {
  ManagersScene s;
  TrapRectangleManager::Instance()->Setup();
  // Fill was not called, so the view is still unloaded; ShowRectangle in the same state leaves it
  // hidden.
  TrapRectangleManager::Instance()->ShowTrap();
  EXPECT_TRUE(s.banner->Only().shown);
}

TEST(AdgTrapRectangle, TheTrapViewIsSetUpCentredHiddenAndNeverInTestMode) {
  ManagersScene s;
  // The flag is static and outlives a scene, so an earlier test in the same process may have left
  // it set. It has to be cleared before the first ad arrives.
  AdgTrapRectangleManager::adg_init_flag = false;
  AdgTrapRectangleManager::Instance()->SetupADG();
  const eng::AdgViewConfig& c = s.adg->config;
  EXPECT_EQ(c.vertical, "CENTER");
  EXPECT_EQ(c.horizontal, "CENTER");
  EXPECT_EQ(c.adType, "RECT");
  EXPECT_EQ(c.callbackObjectName, "AdgTrapRectangleManager");
  EXPECT_TRUE(c.hidden);
  EXPECT_FALSE(c.testMode);
  EXPECT_EQ(c.margin.top, 10);
  EXPECT_EQ(c.margin.bottom, -25);
  EXPECT_EQ(c.androidLocationId, "10002");
  // The first ad hides the view once and pauses it; later ones only pause.
  s.adg->shown = true;
  // The view was marked as shown by hand just above; otherwise the next check would pass without
  // any call to Hide.
  s.adg->events.receiveAd("ok");
  EXPECT_FALSE(s.adg->shown);
  EXPECT_TRUE(AdgTrapRectangleManager::adg_init_flag);
  EXPECT_EQ(s.adg->pauses, 1);
}

TEST(AdgTrapRectangle, TypeOneShowsInTheMiddleAndTypeZeroAtTheBottom) {
  ManagersScene s;
  AdgTrapRectangleManager& m = *AdgTrapRectangleManager::Instance();
  m.SetupADG();
  m.ShowADGRectangle(1);
  // In the fake only SetPosition writes vertical, so this value comes from ShowADGRectangle and
  // not from the configuration given at setup.
  EXPECT_EQ(s.adg->vertical, "CENTER");
  EXPECT_TRUE(s.adg->shown);
  m.ShowADGRectangle(0);
  EXPECT_EQ(s.adg->vertical, "BOTTOM");
}

// A failed answer and a missing connection load again 10 s later; the error limit
// only logs.
TEST(AdgTrapRectangle, FailuresLoadAgainAfterTenSecondsButTheErrorLimitDoesNot) {
  struct Case {
    const char* name;
    std::function<void(eng::AdgEvents&)> fire;
    // Loads expected 10.5 s after the event. InitView is counted apart, so setup itself adds
    // nothing here.
    int loadsAfter;
  };
  std::vector<Case> cases = {
      {"failed to receive", [](eng::AdgEvents& e) { e.failedToReceiveAd("no ad"); }, 1},
      {"need connection", [](eng::AdgEvents& e) { e.needConnection("offline"); }, 1},
      {"error limit", [](eng::AdgEvents& e) { e.exceedErrorLimit("limit"); }, 0},
  };
  for (const Case& c : cases) {
    ManagersScene s;
    AdgTrapRectangleManager::Instance()->SetupADG();
    c.fire(s.adg->events);
    s.harness->Advance(9.5f);
    // At 9.5 s nothing may have loaded yet; one more second passes the 10 s mark, and the exact
    // count also rules out a second load.
    EXPECT_EQ(s.adg->loads, 0) << c.name;
    s.harness->Advance(1.0f);
    EXPECT_EQ(s.adg->loads, c.loadsAfter) << c.name;
  }
}

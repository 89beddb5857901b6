// What a full play of a case reports to analytics and attribution, read back from
// events.jsonl, and the once-per-installation milestones across restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TrapsGame.h"
#include "ads/SdkAccess.h"
#include "content/RemoteDataManager.h"
#include "content/Status.h"
#include "core/GameScriptHooks.h"
#include "engine/sdk/AdvertisementData.h"
#include "engine/testing/ScriptRunner.h"
#include "tracking/MilestoneTracker.h"
#include "tests/support/LogCapture.h"

namespace {

// Case 1 of the fixture: picked from the case list, a hint, a miss and a retry,
// then its three sections cleared. TurnID 1 is the Tenjin and first Adjust
// milestone, TurnID 2 the second Adjust milestone.
const char* kFullPlay = R"(
until layer TopLayer 10
wait 0.5
tap Canvas/Layers/TopLayer/btn_start
until layer PlayLayer 3
until dialog QuestionDialog 10
wait 0.6
tap Canvas/Dialogs/QuestionDialog/btn_close
wait 1
tap Canvas/Header/btn_back
until layer StageSelectLayer 3
wait 1
tap Canvas/Layers/StageSelectLayer/ScrollView/Viewport/Content/0/Button
until layer PlayLayer 3
until dialog QuestionDialog 10
wait 0.6
tap Canvas/Dialogs/QuestionDialog/btn_close
wait 1
tap Canvas/Layers/PlayLayer/btn_hint
until dialog HintDialog 3
wait 0.6
tap Canvas/Dialogs/HintDialog/cover/hint
wait 1
tap Canvas/Dialogs/HintDialog/btn_close
wait 1
tap-picture 100 100
until layer MissLayer 3
wait 0.5
tap Canvas/Layers/MissLayer/btn_next
until layer RetryLayer 3
wait 0.5
tap Canvas/Layers/RetryLayer/btn_retry
until layer PlayLayer 3
)";

const char* kSection = R"(
until dialog QuestionDialog 10
wait 0.6
tap Canvas/Dialogs/QuestionDialog/btn_close
wait 1
tap-picture %d %d
until layer ClearLayer 3
wait 0.5
tap Canvas/Layers/ClearLayer/btn_next
until layer NextLayer 3
wait 1
tap Canvas/Layers/NextLayer/btn_next
wait 2
)";

std::string FullPlayScript() {
  std::string script = kFullPlay;
  for (auto [x, y] : {std::pair{650, 432}, {610, 380}, {630, 192}}) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, kSection, x, y);
    script += buffer;
  }
  return script;
}

// The events the flow sends, in order: start-up events are left out.
std::vector<std::string> FlowEvents(TrapsGame& g) {
  std::vector<std::string> out;
  for (const std::string& e : g.Events())
    if (e != "firebase:app_open" && e != "firebase:Top" && e.rfind("gameanalytics:", 0) != 0) out.push_back(e);
  return out;
}

}  // namespace

TEST(EventsFlow, AFullPlayOfACaseWritesTheEventTable) {
  TrapsGame g;
  ASSERT_TRUE(g.loaded());
  g.platform().TrapOn = 0;                          // no trap in the way
  RemoteDataManager::GetRemoteData().Status.ReviewCount = 1000;  // nor the review prompt
  eng::ScriptRunner runner(g.h(), MakeGameScriptHooks(), "");
  ASSERT_TRUE(runner.Parse(FullPlayScript())) << runner.parseError();
  ASSERT_TRUE(runner.Run()) << runner.failure();
  std::vector<std::string> expected = {
      "firebase:Play_1_1", "firebase:BounusHint1_1", "firebase:Miss_1_1",
      "firebase:Clear_1_1", "tenjin:level_start_1",   "adjust:test01",
      "firebase:Clear_1_2", "adjust:test02",          "firebase:Clear_1_3",
  };
  EXPECT_EQ(FlowEvents(g), expected);
}

// The Tenjin client is named in the log by the end of its key only, also on resume.
TEST(EventsFlow, TheTenjinKeyNeverReachesTheLogInFull) {
  LogCapture log(/*quiet=*/true);
  TrapsGame g;
  ASSERT_TRUE(g.loaded());
  g.h().app().Pause(true);
  g.h().app().Pause(false);
  const std::string& key = GameAdvertisementData().TENJIN_API_KEY;
  ASSERT_GT(key.size(), 8u);
  EXPECT_EQ(log.Count("Tenjin Instance  = Tenjin(****" + key.substr(key.size() - 4) + ") connect #"), 2) << log.All();
  EXPECT_EQ(log.Count(key), 0);
}

// The milestones are remembered in the preferences: a restart does not send them
// again, a reinstall (preferences gone) does.
TEST(EventsFlow, TheMilestonesAreSentOncePerInstallationAlsoAcrossRestarts) {
  std::string data = TrapsGame::FreshFolder("install");
  auto finishFirstSection = [&]() -> std::vector<std::string> {
    TrapsGame g(TrapsGameOptions{.dataDir = data, .waitForAds = false});
    EXPECT_TRUE(g.loaded());
    g.Enter("NextLayer", 0, 0);
    g.h().Advance(0.5f);
    return g.Events();
  };
  auto count = [](const std::vector<std::string>& events, const std::string& name) {
    return std::count(events.begin(), events.end(), name);
  };
  auto first = finishFirstSection();
  EXPECT_EQ(count(first, "tenjin:level_start_1"), 1);
  EXPECT_EQ(count(first, "adjust:test01"), 1);
  auto restarted = finishFirstSection();  // events.jsonl keeps growing across runs
  EXPECT_EQ(count(restarted, "tenjin:level_start_1"), 1);
  EXPECT_EQ(count(restarted, "adjust:test01"), 1);
  std::filesystem::remove(std::filesystem::path(data) / "prefs.json");
  auto reinstalled = finishFirstSection();
  EXPECT_EQ(count(reinstalled, "tenjin:level_start_1"), 2);
  EXPECT_EQ(count(reinstalled, "adjust:test01"), 2);
  std::filesystem::remove_all(data);
}

namespace {

struct Milestones {
  int64_t tenjin, adjust1, adjust2;
  int64_t turn;
  bool cushion;
  std::vector<std::string> sent;
};

}  // namespace

// Which milestones a finished section sends, by the document's TurnIDs.
TEST(EventsFlow, AFinishedSectionSendsTheMilestonesItsTurnIdNames) {
  std::vector<Milestones> cases = {
      {5, 5, 9, 5, false, {"tenjin:level_start_5", "adjust:tok001"}},  // one section counts for both
      {5, 9, 5, 5, false, {"tenjin:level_start_5", "adjust:tok002"}},
      {3, 12, 12, 12, false, {"adjust:tok001"}},  // both Adjust ids alike: only the first
      {0, 0, 0, 0, false, {}},                     // 0 is no TurnID
      {7, 8, 9, 6, false, {}},
      {5, 5, 9, 5, true, {"tenjin:level_start_5"}},  // the cushion screen: Tenjin only
  };
  for (const Milestones& c : cases) {
    TrapsGame g(TrapsGameOptions{.scene = "services.json"});
    Status& s = RemoteDataManager::GetStatus();
    s.TenjinStageId = c.tenjin;
    s.AdjustStageId1st = c.adjust1;
    s.AdjustStageId2nd = c.adjust2;
    s.AdjustEventToken1st = "tok001";
    s.AdjustEventToken2nd = "tok002";
    if (c.cushion)
      MilestoneTracker::OnCushionEntry(c.turn);
    else
      MilestoneTracker::OnSectionFinished(c.turn);
    g.h().Step();
    std::vector<std::string> sent;
    for (const std::string& e : g.Events())
      if (e.rfind("tenjin:", 0) == 0 || e.rfind("adjust:", 0) == 0) sent.push_back(e);
    EXPECT_EQ(sent, c.sent) << "turn " << c.turn << (c.cushion ? " on the cushion screen" : "");
    if (c.cushion) { EXPECT_FALSE(g.h().LogContains("### Tenjin Ready")); }
  }
}

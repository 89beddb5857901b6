// The screens after a judgement, played through the shipped layouts: where each
// button leads and what the progress looks like on the way.
#include <gtest/gtest.h>

#include "CaseFlowGame.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/storage/PreferenceStore.h"
#include "modes/case/NextLayer.h"
#include "modes/case/ScoreLayer.h"
#include "progress/LevelSaveData.h"

namespace {

// With _isScoreLayer off, the answer screen after the last section of a case leads straight on,
// without ScoreLayer in between.
const CaseFlowOptions::Field kNoScoreScreen{"prefabs/layers/NextLayer.json", "_isScoreLayer", false};

// The most recent entry the probe recorded. When there is none, the expectation fails and a
// default entry is returned, because back() on an empty vector is undefined and would take the
// whole test program down.
ProbeEntry LastEntry() {
  EXPECT_FALSE(ProbeLayer::Entries().empty());
  return ProbeLayer::Entries().empty() ? ProbeEntry{} : ProbeLayer::Entries().back();
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The scene of a build that lists its cases on pages.
void UseStageSelectPage(nlohmann::json& scene) {
  // Three edits have to agree for the page list to work: the switch on GameManager, the path
  // registered with LayerManager, and an object at exactly that path under Canvas/Layers. They are
  // made on the scene's JSON, so they must happen before the scene is loaded.
  for (auto& o : scene["objects"]) {
    if (o.value("name", "") == "Managers")
      for (auto& m : o["children"]) {
        // Both manager edits go to the first component of their object and rely on the manager
        // being that component.
        if (m.value("name", "") == "GameManager") m["components"][0]["_useStageSelectPage"] = true;
        if (m.value("name", "") == "LayerManager") m["components"][0]["_layers"].push_back("Canvas/Layers/StageSelectPageLayer");
      }
    if (o.value("name", "") == "Canvas")
      for (auto& c : o["children"])
        if (c.value("name", "") == "Layers")
          c["children"].push_back({{"name", "StageSelectPageLayer"}, {"rect", {{"fill", true}}},
                                   {"components", {{{"type", "StageSelectPageLayer"}}}}});
  }
}

}  // namespace

TEST(ResultScreensFlow, AClearLeadsThroughTheAnswerToTheNextSectionOfTheSameCase) {
  CaseFlowGame game;
  ASSERT_TRUE(game.loaded());
  // Results are kept under "stage_section", both counted from zero, so this clear is recorded as
  // 0_0. Its one point takes the starting 50 to 51.
  game.Enter("ClearLayer", 0, 0);
  EXPECT_TRUE(game.gm()._firstCheck.at("0_0"));
  EXPECT_EQ(game.gm().ClassPoint, 51);

  game.Tap("btn_next");
  ASSERT_EQ(game.Layer(), "NextLayer");
  // Event names count from one: case 0, section 0 is reported as Clear_1_1.
  EXPECT_TRUE(Contains(game.Events(), "Clear_1_1"));
  // The progress moves on while the answer screen opens, so CurrentSection is already 1 before its
  // button is tapped.
  EXPECT_EQ(game.gm().CurrentSection, 1);
  EXPECT_EQ(game.ClearLevel(0), 1);
  EXPECT_EQ(game.gm().LastCompletedSection, 1);
  EXPECT_EQ(game.TextAt("Layers/NextLayer/title"), "CASE 1  解答");
  EXPECT_EQ(game.TextAt("Layers/NextLayer/explane/Text"), "右端の赤い傘だけが濡れている。");
  auto* next = dynamic_cast<NextLayer*>(game.h().Find("Canvas/Layers/NextLayer")->GetComponentByTypeName("NextLayer"));
  ASSERT_NE(next, nullptr);
  // The share text has to name the question just answered, the first, although CurrentSection
  // already points at the second.
  EXPECT_NE(next->ShareText().find("「雨の日の訪問者」の第1問"), std::string::npos) << next->ShareText();

  game.Tap("btn_next");
  ASSERT_EQ(game.Layer(), "PlayLayer");
  // The entry shows what the play screen was given: the next flag without the retry flag, and the
  // section the answer screen had moved to.
  ProbeEntry e = LastEntry();
  EXPECT_TRUE(e.isNext);
  EXPECT_FALSE(e.isRetry);
  EXPECT_EQ(e.previous, "NextLayer");
  EXPECT_EQ(e.stage, 0);
  EXPECT_EQ(e.section, 1);
}

TEST(ResultScreensFlow, AMissLeadsThroughTheRetryScreenBackToTheSameSection) {
  CaseFlowGame game;
  ASSERT_TRUE(game.loaded());
  // A miss leaves the section where it is; it records a failed first result, adds to the miss
  // count and takes one point, 50 to 49.
  game.Enter("MissLayer", 0, 1);
  EXPECT_FALSE(game.gm()._firstCheck.at("0_1"));
  EXPECT_EQ(game.gm().StageMissCount, 1);
  EXPECT_EQ(game.gm().ClassPoint, 49);

  game.Tap("btn_next");
  ASSERT_EQ(game.Layer(), "RetryLayer");
  EXPECT_TRUE(Contains(game.Events(), "Miss_1_2"));
  game.Tap("btn_retry");
  ASSERT_EQ(game.Layer(), "PlayLayer");
  ProbeEntry e = LastEntry();
  // A retry is told apart from a next section by this flag, and the stage and section are those of
  // the miss.
  EXPECT_TRUE(e.isRetry);
  EXPECT_EQ(e.stage, 0);
  EXPECT_EQ(e.section, 1);

  // The section's first result stays a miss when it is cleared afterwards.
  game.Enter("ClearLayer", 0, 1);
  EXPECT_FALSE(game.gm()._firstCheck.at("0_1"));
  // The points do not follow the first result: a clear after a miss still earns one, 49 to 50.
  EXPECT_EQ(game.gm().ClassPoint, 50);
}

// Each game gets a process of its own: the managers' slots outlive a scene.
class ResultScreensListFlow : public testing::TestWithParam<bool> {};

TEST_P(ResultScreensListFlow, TheRetryScreensListButtonLeadsToTheListTheSceneUses) {
  bool page = GetParam();
  CaseFlowOptions options;
  // Without the edit the shipped scene is used, which has the scrolling list.
  if (page) options.scene = UseStageSelectPage;
  CaseFlowGame game(options);
  ASSERT_TRUE(game.loaded());
  game.Enter("RetryLayer", 0, 0);
  game.Tap("btn_list");
  EXPECT_EQ(game.Layer(), page ? "StageSelectPageLayer" : "StageSelectLayer");
}

// Bool() yields false and true, so the test runs once for each kind of list.
INSTANTIATE_TEST_SUITE_P(PageOrScrollList, ResultScreensListFlow, testing::Bool());

TEST(ResultScreensFlow, TheLastSectionCompletesTheCaseAndOpensTheNextOne) {
  CaseFlowGame game({.fields = {kNoScoreScreen}});
  ASSERT_TRUE(game.loaded());
  // The next case must be locked beforehand, or finding it open afterwards would not show that
  // this clear opened it.
  ASSERT_EQ(game.CaseStatus(1), LevelSaveData::Lock);
  // Case 0 has two sections and the test goes straight to the second, so the progress is set as if
  // the first had been cleared.
  game.gm().LastCompletedSection = 1;
  game.Enter("ClearLayer", 0, 1);
  game.Tap("btn_next");
  ASSERT_EQ(game.Layer(), "NextLayer");
  EXPECT_EQ(game.CaseStatus(0), LevelSaveData::Clear);
  EXPECT_EQ(game.CaseStatus(1), LevelSaveData::Open);
  // Finishing the case moves the selection to the first section of case 1 while the answer screen
  // is still up. The name is the same number as text and has to change with it.
  EXPECT_EQ(game.gm().SelectStageNumber, 1);
  EXPECT_EQ(game.gm().SelectStageName, "1");
  EXPECT_EQ(game.gm().CurrentSection, 0);
  EXPECT_EQ(game.gm().LastCompletedLevel, 1);
  EXPECT_EQ(game.gm().LastCompletedSection, 0);
  // The fallback of -1 tells a continue point that was never stored from a stored 1.
  EXPECT_EQ(game.h().app().prefs().GetInt("LAST_PLAYED_STAGE", -1), 1);

  game.Tap("btn_next");
  ASSERT_EQ(game.Layer(), "PlayLayer");
  ProbeEntry e = LastEntry();
  EXPECT_TRUE(e.isNext);
  EXPECT_EQ(e.stage, 1);
  EXPECT_EQ(e.section, 0);
}

TEST(ResultScreensFlow, AOneSectionCaseIsFinishedOnItsFirstAnswerScreen) {
  CaseFlowGame game({.fields = {kNoScoreScreen}});
  ASSERT_TRUE(game.loaded());
  // Case 1 is made playable by hand, as if case 0 had been finished before.
  game.gm().LastCompletedLevel = 1;
  game.gm().GetLevelSaveData(1).status = LevelSaveData::Open;
  game.Enter("ClearLayer", 1, 0);
  game.Tap("btn_next");
  ASSERT_EQ(game.Layer(), "NextLayer");
  // The only section is also the last, so one clear completes the case. The 0 here is the first
  // section of case 2, to which the selection has already moved.
  EXPECT_EQ(game.gm().CurrentSection, 0);
  EXPECT_EQ(game.gm().SelectStageNumber, 2);
  EXPECT_EQ(game.ClearLevel(1), 1);
  EXPECT_EQ(game.CaseStatus(1), LevelSaveData::Clear);
  EXPECT_EQ(game.CaseStatus(2), LevelSaveData::Open);
  game.Tap("btn_next");
  EXPECT_EQ(LastEntry().stage, 2);
  EXPECT_EQ(LastEntry().section, 0);
}

class LastCaseFlow : public testing::TestWithParam<bool> {};

// Without and with the score screen between the answer and the list.
TEST_P(LastCaseFlow, AfterTheLastCaseTheGameReturnsToTheListAndStartsOverAtTheFirstCase) {
  bool score = GetParam();
  CaseFlowOptions options;
  if (!score) options.fields = {kNoScoreScreen};
  CaseFlowGame game(options);
  ASSERT_TRUE(game.loaded());
  // Sets the progress at the second section of case 2, the last question there is, so that the
  // clear below finishes the content.
  game.gm().LastCompletedLevel = 2;
  game.gm().LastCompletedSection = 1;
  game.gm().GetLevelSaveData(2).status = LevelSaveData::Open;
  game.Enter("ClearLayer", 2, 1);
  game.Tap("btn_next");
  ASSERT_EQ(game.Layer(), "NextLayer");
  EXPECT_EQ(game.CaseStatus(2), LevelSaveData::Clear);
  game.CloseClassDialog();
  game.Tap("btn_next");
  if (score) {
    ASSERT_EQ(game.Layer(), "ScoreLayer");
    EXPECT_EQ(game.TextAt("Layers/ScoreLayer/btn_next/label"), "事件一覧へ");  // no next case to go on to
    game.Tap("btn_next");
  }
  ASSERT_EQ(game.Layer(), "StageSelectLayer") << (score ? "with" : "without") << " the score screen";
  EXPECT_TRUE(LastEntry().isNext);
  // With no case 3 to select, the selection and the continue point go back to case 0, section 0,
  // both in memory and in the preferences.
  EXPECT_EQ(game.gm().SelectStageNumber, 0);
  EXPECT_EQ(game.gm().SelectStageName, "0");
  EXPECT_EQ(game.gm().LastCompletedLevel, 0);
  EXPECT_EQ(game.gm().LastCompletedSection, 0);
  EXPECT_EQ(game.h().app().prefs().GetInt("LAST_PLAYED_STAGE", -1), 0);
  EXPECT_EQ(game.h().app().prefs().GetInt("LAST_PLAYED_SECTION", -1), 0);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutScoreScreen, LastCaseFlow, testing::Bool());

TEST(ResultScreensFlow, TheScoreScreenRatesTheFinishedCaseByItsMissesAndLeadsToTheNextCase) {
  CaseFlowGame game;
  ASSERT_TRUE(game.loaded());
  // Misses on the same section add up within a case; the two entries give the count of 2 that the
  // score is worked out from.
  game.Enter("MissLayer", 0, 1);
  game.Enter("MissLayer", 0, 1);
  EXPECT_EQ(game.gm().StageMissCount, 2);
  game.Enter("ClearLayer", 0, 1);
  // The first tap leads from the clear screen to the answer, the second from the answer to the
  // score, since this game leaves the score screen switched on.
  game.Tap("btn_next");
  game.Tap("btn_next");
  ASSERT_EQ(game.Layer(), "ScoreLayer");
  game.h().Advance(1.5f);
  // The count is back at 0 for the next case, yet the rating below still reflects the two misses,
  // so it must not be read from the count afterwards.
  EXPECT_EQ(game.gm().StageMissCount, 0);
  auto* score = dynamic_cast<ScoreLayer*>(game.h().Find("Canvas/Layers/ScoreLayer")->GetComponentByTypeName("ScoreLayer"));
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->LitIconCount(), 4);  // two misses
  EXPECT_EQ(game.TextAt("Layers/ScoreLayer/bg/case_name"), "CASE 1  雨の日の訪問者");
  EXPECT_EQ(game.TextAt("Layers/ScoreLayer/btn_next/label"), "次の事件へ");
  game.Tap("btn_next");
  ASSERT_EQ(game.Layer(), "PlayLayer");
  EXPECT_TRUE(LastEntry().isNext);
  EXPECT_EQ(LastEntry().stage, 1);
  // The case is entered as a next one just as from the answer screen; only the previous layer
  // differs.
  EXPECT_EQ(LastEntry().previous, "ScoreLayer");
}

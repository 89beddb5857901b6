// The item-tool list, clear, miss, retry and next screens on the item-tool
// build: the bad-ending records and the complete mark, the clear and miss
// screens leaving class points and the ad frame alone, the retry screen's two
// interstitial steps, and the next screen's again, next and list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ItemToolGame.h"
#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "modes/itemtool/ItemToolNextLayer.h"

namespace {
// Builds the path of a part inside one row of the item-tool list. The index counts from 0, so
// Row(0, "clear") ends in "Content/0/Button/clear". A test that declares its own struct Row hides
// this helper for the rest of its body.
std::string Row(int index, const std::string& part) {
  return "Layers/ItemToolStageSelectLayer/ScrollView/Viewport/Content/" + std::to_string(index) + "/Button/" + part;
}
}  // namespace

TEST(ItemToolFlow, FailingASectionRecordsItsBadEndingByTheContentsOwnIds) {
  // An id of 7 on the case at list position 0 keeps the two apart: a key built from the position
  // would end in 0_1, one built from the ids in 7_2.
  ItemToolGame g([](nlohmann::json& doc) { doc["data"][0]["stageId"] = 7; });
  ASSERT_TRUE(g.loaded());
  // The second pass fails the same section again. The record must stay 1, and seeing one ending
  // twice must not count as having seen both.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit + 1));
    ASSERT_TRUE(g.Answer(0, 1, 'A'));
    ASSERT_TRUE(g.MissToRetry());
    EXPECT_EQ(g.PrefInt("bad_clear_7_2"), 1);
    // PrefInt gives -1 for a key that was never written, so -1 proves absence and not merely a
    // stored 0.
    EXPECT_EQ(g.PrefInt("bad_clear_7_1"), -1) << "an unseen ending stays absent";
    EXPECT_EQ(g.PrefInt("bad_clear_0_1"), -1) << "the keys use the content's ids, not list positions";
    EXPECT_EQ(g.PrefInt("bad_complete_7"), -1);
    EXPECT_EQ(g.TextAt("Layers/ItemToolRetryLayer/explane/Text"), g.stage(0).Section[1].BadAnswer);
    auto* image = g.Find("Layers/ItemToolRetryLayer/answerImage")->GetComponent<eng::Image>();
    EXPECT_EQ(image->sprite(), "illust/answer/itemtool_c1s2_bad");
  }
}

TEST(ItemToolFlow, ACaseIsCompleteOnceEveryBadEndingIsSeenAndItsRowShowsItWhenCleared) {
  ItemToolGame g([](nlohmann::json& doc) {
    // The third section is a copy of the second with a new id, so the same letter, A, misses in
    // both.
    nlohmann::json third = doc["data"][0]["section"][1];
    third["sectionId"] = 3;
    doc["data"][0]["section"].push_back(third);
  });
  ASSERT_TRUE(g.loaded());
  // Seen in the order 3, 1, 2: complete only with the last.
  const int order[] = {2, 0, 1};
  // The order holds section indexes. After indexes 2 and 0 the complete key must still be absent,
  // and index 1 at i == 2 supplies the last ending and sets it to 1.
  for (int i = 0; i < 3; ++i) {
    // Section 2 and 3 fail with A, section 1 with B.
    ASSERT_TRUE(g.Answer(0, order[i], order[i] == 0 ? 'B' : 'A'));
    ASSERT_TRUE(g.MissToRetry());
    EXPECT_EQ(g.PrefInt("bad_complete_1"), i == 2 ? 1 : -1) << "after " << i + 1 << " endings";
  }
  // Still open: no mark at all. Cleared: the complete mark, not the plain one.
  g.SetLayer("ItemToolStageSelectLayer");
  // All the bad endings are seen by now but the case has not been cleared, which shows that the
  // endings alone put no mark on the row.
  EXPECT_FALSE(g.Active(Row(0, "clear")));
  EXPECT_FALSE(g.Active(Row(0, "open_icon")));
  // Clearing both cases gives two rows to compare: the first with its endings all seen, the second
  // with none seen. It also opens the third case, which is checked at the end.
  g.gm().LevelCompleted(0);
  g.gm().LevelCompleted(1);
  // The list is already the current layer, so the test goes by way of another one to enter it
  // afresh after the clears.
  g.SetLayer("ListLayer");
  g.SetLayer("ItemToolStageSelectLayer");
  struct Mark {
    int row;
    bool complete;
  };
  // A cleared row must show exactly one of its two icons, so both are checked on both rows.
  for (Mark m : {Mark{0, true}, Mark{1, false}}) {
    SCOPED_TRACE("row " + std::to_string(m.row));
    EXPECT_TRUE(g.Active(Row(m.row, "clear")));
    EXPECT_EQ(g.Active(Row(m.row, "clear/complete_icon")), m.complete);
    EXPECT_EQ(g.Active(Row(m.row, "clear/chear_icon")), !m.complete);
  }
  EXPECT_FALSE(g.Active(Row(2, "open_icon"))) << "the opened third case shows no open mark";
  EXPECT_FALSE(g.Active(Row(2, "lock")));
}

TEST(ItemToolFlow, ClearAndMissOnAnOpenCaseMoveNoClassPointAndLeaveTheAdFrameAsItWas) {
  ItemToolGame g([](nlohmann::json& doc) { doc["status_android"]["rectangle_on"] = 1; });
  ASSERT_TRUE(g.loaded());
  // Starting from 5 and not from 0 lets a loss of points show up as well as a gain.
  g.gm().ClassPoint = 5;
  struct Row {
    int section;
    char letter;
    const char* screen;
  };
  // Section index 0 takes A as its right item, so the two letters reach the clear screen and the
  // miss screen from the same section.
  for (Row r : {Row{0, 'A', "ItemToolClearLayer"}, Row{0, 'B', "ItemToolMissLayer"}}) {
    SCOPED_TRACE(r.screen);
    // The frame is hidden before the result screen opens. If opening that screen switched it on,
    // the check after half a second would find it active.
    g.Find(std::string("Layers/") + r.screen + "/AD")->SetActive(false);
    ASSERT_TRUE(g.Answer(0, r.section, r.letter));
    ASSERT_EQ(g.Layer(), r.screen);
    g.h().Advance(0.5f);
    EXPECT_EQ(g.gm().ClassPoint, 5);
    EXPECT_FALSE(g.Active(std::string("Layers/") + r.screen + "/AD"));
  }
}

TEST(ItemToolFlow, WithAnInterstitialEveryTwoScreensEachRetryVisitShowsOneFromItsSecondStep) {
  // Replaces the fixture's count of 100, which otherwise keeps interstitials away.
  ItemToolGame g([](nlohmann::json& doc) { doc["status_android"]["interstitial_count"] = 2; });
  ASSERT_TRUE(g.loaded());
  // With the count at 0 and a limit of 2, the first step of the retry visit brings it to 1 and the
  // second to 2, which shows the ad.
  g.gm().InterstitialCount = 0;
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit + 1));
    ASSERT_TRUE(g.Answer(0, 0, 'B'));
    g.h().ClearLog();
    ASSERT_TRUE(g.MissToRetry());
    eng::Scene& scene = g.h().app().scene();
    EXPECT_NE(scene.Find("AdInterstitial"), nullptr) << "no interstitial on the screen";
    EXPECT_EQ(scene.Find("AdRewarded"), nullptr) << "a rewarded video instead of an interstitial";
    // The count has to be back at 0 after the ad; otherwise the second visit would start from a
    // different number and show its ad at another step.
    EXPECT_EQ(g.gm().InterstitialCount, 0);
    EXPECT_TRUE(g.CloseFullscreenAd());
    g.h().Advance(0.5f);
  }
}

TEST(ItemToolFlow, AgainAfterAClearReplaysTheClearedSectionWithTheProgressAlreadySaved) {
  ItemToolGame g;
  ASSERT_TRUE(g.loaded());
  ASSERT_TRUE(g.Answer(0, 1, 'B'));  // the last section of the first case
  ASSERT_TRUE(g.Tap("Layers/ItemToolClearLayer/btn_next", 0.1f));
  ASSERT_TRUE(g.WaitForLayer("ItemToolNextLayer", 3));
  // Clearing the last section of case index 0 has already moved the selection to case 1, section
  // 0. Again must therefore take it back to 0/1 without undoing the saved clear.
  EXPECT_EQ(g.gm().SelectStageNumber, 1);
  EXPECT_EQ(g.gm().CurrentSection, 0);
  ASSERT_TRUE(g.Tap("Layers/ItemToolNextLayer/btn_again", 0.1f));
  EXPECT_EQ(g.gm().SelectStageNumber, 0);
  EXPECT_EQ(g.gm().SelectStageName, "0");
  EXPECT_EQ(g.gm().CurrentSection, 1);
  EXPECT_EQ(g.gm().GetLevelSaveData(0).status, LevelSaveData::Clear);
  EXPECT_EQ(g.gm().GetLevelSaveData(1).status, LevelSaveData::Open);
  // Looks at the stored text too, so progress held in memory alone would not pass. The match is
  // literal: it needs stage_id directly before status, without spaces.
  EXPECT_NE(g.SaveFile().find("\"stage_id\":1,\"status\":2"), std::string::npos) << g.SaveFile();
  ASSERT_TRUE(g.WaitForLayer("ItemToolPlayLayer", 3));
  EXPECT_TRUE(g.WaitForDialog("QuestionDialog", 2));
}

TEST(ItemToolFlow, NextGoesOnInPlayAndAfterTheLastCaseBackToTheItemToolList) {
  ItemToolGame g;
  ASSERT_TRUE(g.loaded());
  // The case and section to answer, the screen that Next must lead to, and the selection expected
  // there.
  struct Row {
    int stage, section;
    char letter;
    const char* then;
    int nextStage, nextSection;
  };
  // The first row stays within a case, from 0/0 to 0/1. The second clears the last section of the
  // last case, where the selection returns to 0/0 and does not run on to a case index 3.
  for (Row r : {Row{0, 0, 'A', "ItemToolPlayLayer", 0, 1}, Row{2, 1, 'B', "ItemToolStageSelectLayer", 0, 0}}) {
    SCOPED_TRACE("case " + std::to_string(r.stage + 1) + " section " + std::to_string(r.section + 1));
    ASSERT_TRUE(g.Answer(r.stage, r.section, r.letter));
    ASSERT_EQ(g.Layer(), "ItemToolClearLayer");
    ASSERT_TRUE(g.Tap("Layers/ItemToolClearLayer/btn_next", 0.1f));
    ASSERT_TRUE(g.WaitForLayer("ItemToolNextLayer", 3));
    g.h().Advance(0.5f);
    // The text must belong to the section just answered, not to the one that comes next.
    EXPECT_EQ(g.TextAt("Layers/ItemToolNextLayer/explane/Text"), g.stage(r.stage).Section[size_t(r.section)].Answer);
    ASSERT_TRUE(g.Tap("Layers/ItemToolNextLayer/btn_next", 0.1f));
    ASSERT_TRUE(g.WaitForLayer(r.then, 3));
    EXPECT_EQ(g.gm().SelectStageNumber, r.nextStage);
    EXPECT_EQ(g.gm().CurrentSection, r.nextSection);
    if (g.Layer() == "ItemToolPlayLayer") { EXPECT_TRUE(g.CloseQuestion()) << "the next section starts with its question"; }
  }
}

TEST(ItemToolFlow, TheTitlesListButtonOpensTheItemToolListAndItsRowsTheItemToolPlayScreen) {
  ItemToolGame g;
  ASSERT_TRUE(g.loaded());
  // Goes through the real buttons instead of SetLayer, so the test also covers where they lead.
  ASSERT_TRUE(g.Tap("Layers/TopLayer/btn_list", 0.1f));
  ASSERT_TRUE(g.WaitForLayer("ItemToolStageSelectLayer", 2));
  ASSERT_TRUE(g.Tap("Layers/ItemToolStageSelectLayer/ScrollView/Viewport/Content/0/Button", 0.1f));
  ASSERT_TRUE(g.WaitForLayer("ItemToolPlayLayer", 3));
  EXPECT_EQ(g.Previous(), "ItemToolStageSelectLayer");
  auto events = g.EventNames();
  // The event counts from 1: case index 0 and section index 0 are logged as Play_1_1.
  EXPECT_NE(std::find(events.begin(), events.end(), "Play_1_1"), events.end());
  EXPECT_TRUE(g.WaitForDialog("QuestionDialog", 8)) << "the case starts with its title, then the question";
}

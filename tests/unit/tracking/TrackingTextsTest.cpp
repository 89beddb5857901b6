// The names of the analytics events and the share texts.
#include <gtest/gtest.h>

#include "tracking/AnalyticsManager.h"
#include "tracking/MilestoneTracker.h"
#include "tracking/ShareManager.h"
#include "tracking/TenjinManager.h"

// The case number is SelectStageName (the 0-based index as text) plus 1, the
// section number CurrentSection plus 1.
TEST(AnalyticsNames, CaseEventsNumberTheCaseAndSectionFromOne) {
  struct Case {
    std::string kind, selectStageName;
    int32_t section;
    std::string expected;
  };
  for (const Case& c : {Case{"Clear", "3", 1, "Clear_4_2"}, Case{"Play", "0", 0, "Play_1_1"},
                        Case{"Miss", "11", 4, "Miss_12_5"}}) {
    EXPECT_EQ(AnalyticsManager::StageEventName(c.kind, c.selectStageName, c.section), c.expected);
  }
}

TEST(AnalyticsNames, ASelectionThatIsNotANumberCountsAsTheFirstCase) {
  EXPECT_EQ(AnalyticsManager::StageEventName("Clear", "x", 0), "Clear_1_1");
}

// The hint event names the case by its StageId, not by its index.
TEST(AnalyticsNames, TheHintEventNamesTheStageIdAndTheSection) {
  EXPECT_EQ(AnalyticsManager::HintEventName(7, 2), "BounusHint7_3");
}

TEST(TrackingNames, MilestoneKeysAndTheTenjinEventCarryTheTurnId) {
  EXPECT_EQ(MilestoneTracker::TenjinKey(12), "CPE_CLEAR_12");
  EXPECT_EQ(MilestoneTracker::AdjustKey(12), "ADJUST_CLEAR_12");
  EXPECT_EQ(TenjinManager::EventName(12), "level_start_12");
}

TEST(ShareText, BothPlaceholdersAreFilledWhereverTheyStand) {
  EXPECT_EQ(ShareManager::FormatShareText("「{0}」の第{1}問 {0}", "雨の日の訪問者", 2),
            "「雨の日の訪問者」の第2問 雨の日の訪問者");
  EXPECT_EQ(ShareManager::FormatShareText("{2} {1", "a", 1), "{2} {1");
}

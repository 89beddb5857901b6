/*
 * Checks how a player gets the next hint and how the opened sections are stored. ChooseHintUnlock
 * picks the way from the hint count and the switches, and HintCoverText turns that into the
 * prompt. HintFlags keeps one flag per section in comma-separated text, counted from 0, and leaves
 * entries it does not understand unchanged.
 */
#include "modes/case/HintRules.h"

#include <gtest/gtest.h>

namespace {

struct UnlockCase {
  int32_t hintCount;
  HintSwitches switches;
  HintUnlock unlock;
  const char* cover;
};

const char* kFree = "ヒントを見ますか?";
const char* kReview = "レビューをして\nヒントを見ますか?";
const char* kVideo = "動画を視聴して\nヒントを見ますか?";
const char* kQuestionnaire = "アンケートに答えて\nヒントを見ますか?";

}  // namespace

// In the table isReview 1 wins over everything. Otherwise counts below 3 are free, 3 asks for a
// review or a video, and from 4 on a questionnaire comes if questionNum is above 0, else a video.
TEST(HintRules, TheUnlockWayAndTheCoverTextFollowTheHintCountAndTheSwitches) {
  // {isReview, hintReview, questionNum}
  const UnlockCase cases[] = {
      {0, {0, 1, 3}, HintUnlock::Free, kFree},
      {2, {0, 1, 3}, HintUnlock::Free, kFree},
      {-1, {0, 0, 0}, HintUnlock::Free, kFree},  // a damaged count still gives free hints
      {3, {0, 1, 3}, HintUnlock::Review, kReview},
      {3, {0, 0, 3}, HintUnlock::Video, kVideo},
      {3, {0, 2, 3}, HintUnlock::Video, kVideo},  // only 1 turns hint review on
      {4, {0, 1, 0}, HintUnlock::Video, kVideo},
      {4, {0, 1, -2}, HintUnlock::Video, kVideo},
      {4, {0, 1, 3}, HintUnlock::Questionnaire, kQuestionnaire},
      {4, {0, 0, 1}, HintUnlock::Questionnaire, kQuestionnaire},
      {40, {0, 0, 3}, HintUnlock::Questionnaire, kQuestionnaire},
      {0, {1, 1, 3}, HintUnlock::FreeUncounted, kFree},
      {3, {1, 1, 3}, HintUnlock::FreeUncounted, kFree},
      {7, {1, 0, 0}, HintUnlock::FreeUncounted, kFree},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("HintCount " + std::to_string(c.hintCount) + " isReview " + std::to_string(c.switches.isReview) +
                 " hintReview " + std::to_string(c.switches.hintReview) + " questionNum " +
                 std::to_string(c.switches.questionNum));
    HintUnlock unlock = ChooseHintUnlock(c.hintCount, c.switches);
    EXPECT_EQ(unlock, c.unlock);
    EXPECT_EQ(HintCoverText(unlock), c.cover);
  }
  // Both free ways show the same text; they differ in whether the hint is counted.
  EXPECT_FALSE(CountsHint(HintUnlock::FreeUncounted));
  EXPECT_TRUE(CountsHint(HintUnlock::Free));
}

TEST(HintFlags, OpeningTheSecondOfThreeSectionsGivesZeroOneZero) {
  HintFlags flags("0,0,0");
  EXPECT_FALSE(flags.IsOpen(1));
  EXPECT_TRUE(flags.Open(1));
  EXPECT_TRUE(flags.IsOpen(1));
  EXPECT_EQ(flags.Text(), "0,1,0");
  EXPECT_EQ(flags.Flag(1), "1");
}

TEST(HintFlags, ASectionPastTheTenFlagsReadsLockedAndOpeningItLengthensTheList) {
  HintFlags flags("0,0,0,0,0,0,0,0,0,0");
  EXPECT_FALSE(flags.IsOpen(10));
  EXPECT_EQ(flags.Flag(10), "");
  // Opening 11 fills the gap: index 10 gets a 0 and stays locked.
  EXPECT_TRUE(flags.Open(11));
  EXPECT_EQ(flags.Text(), "0,0,0,0,0,0,0,0,0,0,0,1");
  EXPECT_FALSE(flags.IsOpen(10));
  EXPECT_TRUE(flags.IsOpen(11));
}

TEST(HintFlags, DamagedTextNeverOpensAHintByItself) {
  EXPECT_EQ(HintFlags("").size(), 0u);
  EXPECT_FALSE(HintFlags("").IsOpen(0));
  HintFlags odd("1,,x,1");
  EXPECT_TRUE(odd.IsOpen(0));
  EXPECT_FALSE(odd.IsOpen(1));
  EXPECT_FALSE(odd.IsOpen(2));
  EXPECT_TRUE(odd.IsOpen(3));
  EXPECT_FALSE(odd.IsOpen(-1));
  // A negative index is refused and changes nothing.
  EXPECT_FALSE(odd.Open(-1));
  EXPECT_EQ(odd.Text(), "1,,x,1");  // other sections' flags are kept as they were
  HintFlags empty("");
  EXPECT_TRUE(empty.Open(2));
  EXPECT_EQ(empty.Text(), "0,0,1");
}

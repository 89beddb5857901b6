/*
 * Checks how case progress is created, advanced, saved, loaded and counted. A test sets fields on
 * a Controller or hands over a JSON record, calls GameProgress through Progress(), and then reads
 * the outcome from the controller's own fields, its record map and list, and its preferences.
 * Progress() builds a new GameProgress for each call, so state carries from one call to the next
 * through the Controller alone. Case indexes passed to the methods start at 0, while StageId
 * starts at 1.
 */
#include "progress/GameProgress.h"

#include <gtest/gtest.h>

#include "ProgressTestSupport.h"

namespace {
// Short names let a row of statuses read like the case list: {C, O, L} is case 1 cleared, case 2
// open, case 3 locked.
constexpr int32_t O = LevelSaveData::Open, L = LevelSaveData::Lock, C = LevelSaveData::Clear;
}

TEST(GameProgress, AFirstLaunchOpensCaseOneAndLocksTheRest) {
  Controller c;
  c.Progress().CreateLevelSaveData();
  EXPECT_EQ(c.MapStatuses(), (std::vector<int32_t>{O, L, L, L, L}));
  ASSERT_EQ(c.levelSaveDataList.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(c.levelSaveDatas[size_t(i)].first, i) << "keyed StageId - 1";
    // The pointers are compared, not the contents: a status changed through one container has to
    // show in the other.
    EXPECT_EQ(c.levelSaveDatas[size_t(i)].second, c.levelSaveDataList[size_t(i)]) << "map and list share records";
    EXPECT_EQ(c.levelSaveDataList[size_t(i)]->hints, "0,0,0,0,0,0,0,0,0,0");
  }
}

// The continue point moves when the completed index equals LastCompletedLevel and a later case
// exists. Completing 2 while continuing at 2 gives 3 and true; replaying 0 while continuing at 2
// leaves 2 and gives false. After the last case, 4 of 0..4, it wraps to 0 and the result is false
// too.
TEST(GameProgress, CompletingACaseMovesTheContinuePointOnlyForTheCaseToContinueWith) {
  struct Case {
    const char* what;
    int32_t continueAt;   // LastCompletedLevel before
    int32_t completed;    // the case whose last section was cleared
    bool result;
    int32_t continueAfter;
    // The completed index plus one in each row, whether or not the continue point moved:
    // completing 4 selects 5.
    int32_t selectAfter;
    std::vector<int32_t> statuses;
  } table[] = {
      {"the first case of five", 0, 0, true, 1, 1, {C, O, L, L, L}},
      {"a replay of the first case later", 2, 0, false, 2, 1, {C, C, O, L, L}},
      {"the last case", 4, 4, false, 0, 5, {C, C, C, C, C}},
      {"the middle case continued", 2, 2, true, 3, 3, {C, C, C, O, L}},
  };
  for (auto& t : table) {
    Controller c;
    c.LastCompletedLevel = t.continueAt;
    // The continue point must be set before this call, because the statuses are derived from it:
    // cases before it are Clear, the one at it Open, later ones Lock. With 2 that gives C, C, O,
    // L, L.
    c.Progress().CreateLevelSaveData();
    // A value other than 0 makes the reset visible: moving on to a next case sets the section to
    // 0, while a replay or the last case leaves this 2.
    c.LastCompletedSection = 2;
    bool result = c.Progress().LevelCompleted(t.completed);
    EXPECT_EQ(result, t.result) << t.what;
    EXPECT_EQ(c.LastCompletedLevel, t.continueAfter) << t.what;
    EXPECT_EQ(c.LastCompletedSection, t.result && t.continueAfter != 0 ? 0 : 2) << t.what;
    EXPECT_EQ(c.SelectStageNumber, t.selectAfter) << t.what;
    EXPECT_EQ(c.SelectStageName, std::to_string(t.selectAfter)) << t.what;
    EXPECT_EQ(c.MapStatuses(), t.statuses) << t.what;
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(c.levelSaveDataList[i]->status, t.statuses[i]) << t.what << " list " << i;
  }
}

// Five saved records cannot serve seven cases, so Load still succeeds but builds a new set. The
// statuses then come from the stored stage 3, which gives three Clear, one Open and three Lock.
TEST(GameProgress, ARecordWithFewerCasesThanTheDocumentIsRecreatedFromTheContinuePoint) {
  Controller saved(5);
  saved.Progress().CreateLevelSaveData();
  saved.levelSaveDatas[0].second->hints = "1,1,1,0,0,0,0,0,0,0";
  saved.levelSaveDatas[0].second->clearLevel = 3;
  saved.ClassPoint = 80;
  nlohmann::ordered_json record = saved.Progress().Save();

  Controller grown(7);
  grown.prefs.SetInt(ProgressKeys::LastPlayedStage, 3);
  grown.prefs.SetInt(ProgressKeys::LastPlayedSection, 1);
  // Set away from 0 so that the checks at the end can tell a reset from a field left alone.
  grown.SelectStageNumber = 4;
  grown.CurrentSection = 2;
  CapturedLog log;
  ASSERT_TRUE(grown.Progress().Load(&record));
  EXPECT_TRUE(log.Has("セーブデータを再作成"));
  EXPECT_EQ(grown.MapStatuses(), (std::vector<int32_t>{C, C, C, O, L, L, L}));
  // The map holds the new records, so neither the saved hints nor the clearLevel of 3 reaches it.
  for (auto& [key, r] : grown.levelSaveDatas) {
    EXPECT_EQ(r->clearLevel, 0);
    EXPECT_EQ(r->hints, "0,0,0,0,0,0,0,0,0,0");
  }
  ASSERT_EQ(grown.levelSaveDataList.size(), 12u) << "seven new records after the five loaded ones";
  EXPECT_EQ(grown.levelSaveDataList[0]->clearLevel, 3) << "the loaded records stay at the front";
  // Index 5 is the first record after the five loaded ones, so the new set starts over at StageId
  // 1.
  EXPECT_EQ(grown.levelSaveDataList[5]->stageId, 1);
  EXPECT_EQ(grown.LastCompletedLevel, 3);
  EXPECT_EQ(grown.LastCompletedSection, 1);
  // The saved 80 does not come through when the records are recreated.
  EXPECT_EQ(grown.ClassPoint, 50);
  EXPECT_EQ(grown.SelectStageNumber, 0);
  EXPECT_EQ(grown.SelectStageName, "0");
  EXPECT_EQ(grown.CurrentSection, 0);
}

TEST(GameProgress, ARecordAsLargeAsTheDocumentIsTakenAsItIs) {
  Controller saved(3);
  saved.Progress().CreateLevelSaveData();
  saved.Progress().LevelCompleted(0);
  // Each of these differs from what a new Controller starts with, so a member that Load skipped
  // would fail the checks below.
  saved.HintCount = 4;
  saved.ReviewCount = 6;
  saved.IsTutorialPlayed = true;
  saved.IsFirstOpen = false;
  saved.ClassPoint = 70;
  nlohmann::ordered_json record = saved.Progress().Save();

  Controller loaded(3);
  ASSERT_TRUE(loaded.Progress().Load(&record));
  EXPECT_EQ(loaded.MapStatuses(), (std::vector<int32_t>{C, O, L}));
  EXPECT_EQ(loaded.levelSaveDataList.size(), 3u);
  // Loading has to restore the sharing between map and list, not two equal copies.
  EXPECT_EQ(loaded.levelSaveDatas[1].second, loaded.levelSaveDataList[1]);
  EXPECT_EQ(std::tie(loaded.HintCount, loaded.ReviewCount, loaded.ClassPoint), std::make_tuple(4, 6, 70));
  EXPECT_TRUE(loaded.IsTutorialPlayed);
  EXPECT_FALSE(loaded.IsFirstOpen);
  // The temporary Controller lives until the end of the full expression, so the fields that
  // GameProgress refers to are still there during Load.
  EXPECT_FALSE(Controller().Progress().Load(nullptr)) << "no record: a first launch of the progress";
}

// Each bad member falls back by itself: a string for hint_count, a class_point above 2147483647, a
// number for a boolean, a number for the hint text. The clearLevel beside the bad hint is still
// read, and the array element that is no object is dropped. One record is left, enough for the one
// case here.
TEST(GameProgress, SavedMembersOfTheWrongTypeReadAsZeroAndTheRestLoads) {
  auto record = nlohmann::ordered_json::parse(
      R"({"hint_count":"3","class_point":3000000000,"is_first_open":1,
          "level_save_data":[{"level_number":0,"stage_id":1,"status":2,"hint":7,"clearLevel":2},"junk"]})");
  Controller c(1);
  CapturedLog log;
  ASSERT_TRUE(c.Progress().Load(&record));
  EXPECT_EQ(c.HintCount, 0);
  // A Controller starts at 50 points, so 0 shows that the unusable value was replaced and not just
  // passed over.
  EXPECT_EQ(c.ClassPoint, 0);
  EXPECT_FALSE(c.IsFirstOpen);
  ASSERT_EQ(c.levelSaveDataList.size(), 1u);
  EXPECT_EQ(c.levelSaveDataList[0]->hints, "0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(c.levelSaveDataList[0]->clearLevel, 2);
  EXPECT_TRUE(log.Has("hint_count"));
  EXPECT_TRUE(log.Has("skipped"));
}

// AddClearCount stores its second argument plus one if that is higher. For case 1, 2 gives 3, and
// the later 0 would give 1, so 3 stays.
TEST(GameProgress, ClearCountsOnlyRiseAndAddUpOverTheCases) {
  Controller c(3, 4);
  c.Progress().CreateLevelSaveData();
  c.Progress().AddClearCount(1, 2);
  c.Progress().AddClearCount(1, 0);
  EXPECT_EQ(c.Progress().GetLevelSaveData(1).clearLevel, 3);
  c.Progress().AddClearCount(0, 0);
  // Case 1 has 3 and case 0 has 1, which makes 4. The stage count is 3 cases of 4 sections, 12.
  EXPECT_EQ(c.Progress().GetAllClearCount(), 4);
  EXPECT_EQ(c.Progress().GetAllStageCount(), 12);
  c.Progress().LevelCompleted(0);
  // Two cases have a clear count by now, but one has the status Clear, and that is what is counted
  // here.
  EXPECT_EQ(c.Progress().GetAllStageClearCount(), 1);
}

// Counters are accepted from 0 to 1000000000, both ends included. 2147483647 and -5 fall outside
// and read as 0, while exactly 1000000000 is kept.
TEST(GameProgress, CountsOfAnEditedSaveThatRaisingWouldOverflowReadAsZero) {
  auto record = nlohmann::ordered_json::parse(
      R"({"hint_count":2147483647,"review_count":2147483647,"class_point":-5,
          "level_save_data":[{"level_number":0,"stage_id":1,"status":2,"clearLevel":2147483647},
                             {"level_number":1,"stage_id":2,"status":2,"clearLevel":1000000000},
                             {"level_number":2,"stage_id":3,"status":1,"clearLevel":1000000000}]})");
  Controller c(3);
  CapturedLog log;
  ASSERT_TRUE(c.Progress().Load(&record));
  EXPECT_EQ(std::tie(c.HintCount, c.ReviewCount, c.ClassPoint), std::make_tuple(0, 0, 0));
  c.ReviewCount += 1;  // what a question shown does: no overflow now
  EXPECT_EQ(c.levelSaveDataList[0]->clearLevel, 0);
  EXPECT_EQ(c.levelSaveDataList[1]->clearLevel, GameProgress::kMaxCounter);
  EXPECT_TRUE(log.Has("review_count = 2147483647 is outside 0..1000000000, read as 0")) << log.All();
  // The sum of the largest counts read saturates instead of overflowing.
  EXPECT_EQ(c.Progress().GetAllClearCount(), 2000000000);
  // The 2000000000 so far still fits an int32_t. This level would overflow when one is added to
  // it, and the total would pass 2147483647, so the sum has to stop at INT32_MAX.
  c.Progress().AddClearCount(0, 2147483647);
  EXPECT_EQ(c.Progress().GetAllClearCount(), INT32_MAX);
}

// Keys are case_section, and the value tells whether the first try was right. Case 1 has three
// outcomes in its sections 0 to 2, two of them true; "1_9" lies past the three sections and is not
// counted.
TEST(GameProgress, FirstOutcomesCountPerSection) {
  Controller c(2, 3);
  c.firstCheck = {{"1_0", true}, {"1_1", false}, {"1_2", true}, {"0_0", true}, {"1_9", true}};
  EXPECT_EQ(c.Progress().GetFirstClearCount(1), 2);
  EXPECT_EQ(c.Progress().GetFinishedSection(1), 3);
  EXPECT_EQ(c.Progress().GetFinishedSection(0), 1);
  EXPECT_EQ(c.Progress().GetFirstClearCount(7), 0) << "no such case";
}

TEST(GameProgress, AMissingRecordIsMadeOnDemandWithoutState) {
  Controller c(2);
  EXPECT_FALSE(c.Progress().HasLevelSaveData(1));
  // Asking for a record inserts one if the map has none, so this getter changes state.
  // HasLevelSaveData is the way to ask without creating it.
  LevelSaveData& r = c.Progress().GetLevelSaveData(1);
  EXPECT_EQ(r.status, LevelSaveData::None);
  EXPECT_TRUE(c.Progress().HasLevelSaveData(1));
  EXPECT_TRUE(c.levelSaveDataList.empty()) << "only the map gets it";
}

TEST(GameProgress, PreferencesHoldTheContinuePointTheSoundAndTheFirstLaunch) {
  Controller c;
  c.IsFirstOpen = false;
  c.Progress().FirstPlay();
  EXPECT_TRUE(c.IsFirstOpen);
  EXPECT_EQ(c.prefs.GetInt("FIRST_OPEN_FLAG"), 1);
  EXPECT_EQ(c.prefs.GetInt("SOUND_SETTING"), 1);
  // Cleared again so that a second FirstPlay acting as a first launch would show; the stored
  // FIRST_OPEN_FLAG keeps it from doing so.
  c.IsFirstOpen = false;
  c.Progress().FirstPlay();
  EXPECT_FALSE(c.IsFirstOpen) << "only the first launch";

  c.IsBGM = false;
  c.Progress().SetSoundSetting();
  // Flipped after saving, so the false below can come only from the preference.
  c.IsBGM = true;
  EXPECT_FALSE(c.Progress().LoadSoundSetting());
  EXPECT_FALSE(c.IsBGM);

  c.LastCompletedLevel = 3;
  c.LastCompletedSection = 2;
  c.Progress().SaveLastStage();
  c.Progress().SaveLastSection();
  EXPECT_EQ(c.prefs.GetInt("LAST_PLAYED_STAGE"), 3);
  EXPECT_EQ(c.Progress().LoadLastSection(), 2);

  EXPECT_FALSE(c.Progress().GetItemToolBadClearData(2, 1));
  c.Progress().SetItemToolBadClearData(2, 1);
  c.Progress().SetItemToolCompleteData(2);
  EXPECT_EQ(c.prefs.GetInt("bad_clear_2_1"), 1);
  EXPECT_TRUE(c.Progress().GetItemToolCompleteData(2));
  // Written straight under its key, which fixes the key's format: play, case, section.
  c.prefs.SetInt("play_0_1", 1);
  EXPECT_TRUE(c.Progress().GetPlayStageIdAndSectionId(0, 1));
  EXPECT_FALSE(c.Progress().GetPlayStageIdAndSectionId(0, 2));
}

TEST(GameProgress, TheFirstLaunchFlagWaitsForTheNextFlushWhileOtherWritesFlushAtOnce) {
  TempFolder dir;
  Controller c;
  // The store needs a file before flushed and unflushed can differ. The folder is declared before
  // the controller and so outlives it.
  c.prefs.Load(dir / "prefs.json");
  c.Progress().FirstPlay();
  EXPECT_TRUE(c.prefs.HasUnflushedChanges());
  // This flush also writes the flag that FirstPlay left waiting, since nothing is unflushed
  // afterwards.
  c.Progress().SaveLastStage();
  EXPECT_FALSE(c.prefs.HasUnflushedChanges());
}

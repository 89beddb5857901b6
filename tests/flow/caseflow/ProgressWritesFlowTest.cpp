// The end of a case writes the save file before the continue point in the
// preferences, which points into it: the records on disk are never behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "CaseFlowGame.h"
#include "core/GameManager.h"
#include "engine/storage/PreferenceStore.h"
#include "progress/LevelSaveData.h"
#include "tests/support/TextFiles.h"

namespace {

const CaseFlowOptions::Field kNoScoreScreen{"prefabs/layers/NextLayer.json", "_isScoreLayer", false};

int32_t ContinuePointOnDisk(const CaseFlowGame& game) {
  return eng::PreferenceStore(game.dataDir() + "/prefs.json").GetInt("LAST_PLAYED_STAGE", -1);
}

void FinishTheFirstCase(CaseFlowGame& game) {
  game.gm().LastCompletedSection = 1;
  game.Enter("ClearLayer", 0, 1);
  game.Tap("btn_next");
  ASSERT_EQ(game.Layer(), "NextLayer");
}

}  // namespace

TEST(ProgressWritesFlow, TheEndOfACaseLeavesTheRecordsAndTheContinuePointTogetherOnDisk) {
  CaseFlowGame game({.fields = {kNoScoreScreen}});
  ASSERT_TRUE(game.loaded());
  FinishTheFirstCase(game);
  EXPECT_EQ(ContinuePointOnDisk(game), 1);
  auto save = nlohmann::json::parse(ReadText(game.dataDir() + "/save.json"));
  auto& records = save["game_manager"]["level_save_data"];
  EXPECT_EQ(records[0]["status"], LevelSaveData::Clear);
  EXPECT_EQ(records[1]["status"], LevelSaveData::Open);
}

TEST(ProgressWritesFlow, WhenTheSaveCannotBeWrittenTheContinuePointStaysWhereItWas) {
  CaseFlowGame game({.fields = {kNoScoreScreen}});
  ASSERT_TRUE(game.loaded());
  // A folder where save.json belongs: every write of the save fails.
  std::filesystem::create_directories(game.dataDir() + "/save.json/in_the_way");
  FinishTheFirstCase(game);
  EXPECT_TRUE(game.h().LogContains("SaveProgress: the save was not written"));
  EXPECT_EQ(ContinuePointOnDisk(game), 0) << "a continue point past the records on disk";
  EXPECT_EQ(game.gm().LastCompletedLevel, 1) << "the run itself goes on";
}

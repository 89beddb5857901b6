/*
 * Checks the save service against real files in a temporary folder: what it writes, what it reads
 * back, and what it falls back on when the main file cannot be used. Saveables are registered with
 * a service, Save collects a record from each under its id and writes the same text to the file
 * and its backup, and LoadSave returns the record for one saveable or null. A service reads the
 * file once and keeps the result, so a test that changes the file and wants it read again makes a
 * new service.
 */
#include "progress/SaveManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ProgressTestSupport.h"
#include "tests/support/DeepJson.h"
#include "engine/audio/AudioService.h"
#include "progress/SoundManager.h"

namespace {

// A save service on files of a temp folder, with the sound service and a
// controller registered in the game's order.
struct Saves : ::testing::Test {
  // Has to come first: the two paths below are built from it, and members are initialized in the
  // order of their declaration.
  TempFolder dir;
  std::string file = dir / "save.json";
  std::string backup = dir / "save_backup.json";

  // Each call gives a service that has read nothing yet, on the same two files; using a second one
  // plays the part of a new launch.
  std::unique_ptr<SaveManager> NewService() {
    auto s = std::make_unique<SaveManager>();
    s->SetFilePaths(file, backup);
    return s;
  }
};

// A controller that has played a little: case 1 cleared with hints, case 2 open.
void PlayALittle(Controller& c) {
  // Records must exist before they are changed. AddClearCount(0, 2) then makes clearLevel 3, and
  // LevelCompleted(0) clears case 1, opens case 2 and moves the continue point to 1.
  c.Progress().CreateLevelSaveData();
  c.Progress().AddClearCount(0, 2);
  c.Progress().LevelCompleted(0);
  // Twelve entries, where a new record has ten, so a load that cut the text to the usual length
  // would be noticed.
  c.levelSaveDatas[0].second->hints = "1,0,1,0,0,0,0,0,0,0,0,0";
  c.IsTutorialPlayed = true;
  c.IsFirstOpen = false;
  c.ReviewCount = 2;
  c.HintCount = 1;
  c.ClassPoint = 62;
}

}  // namespace

TEST_F(Saves, TheFileIsOneCompactObjectWithMembersInRegistrationOrder) {
  Controller c(2);
  PlayALittle(c);
  eng::AudioService audio(JIKENBO_ASSETS "/sounds", true);
  SoundManager sound;
  sound.SetAudio(&audio);
  sound.SetMusicOn(false);
  ControllerSaveable game(c);

  auto service = NewService();
  service->Register(&sound);
  service->Register(&game);
  service->Register(&sound);  // a second registration changes nothing
  CapturedLog log;
  service->Save();
  // The pieces join into one line without spaces. Members follow the order of registration, sound
  // before game, and sound appears once although it was registered twice. level_number is the key
  // from 0, stage_id the number from 1.
  const std::string expected =
      R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true},)"
      R"("game_manager":{"last_level_completed":1,"last_section_completed":0,"level_save_data":[)"
      R"({"level_number":0,"stage_id":1,"status":2,"hint":"1,0,1,0,0,0,0,0,0,0,0,0","clearLevel":3},)"
      R"({"level_number":1,"stage_id":2,"status":0,"hint":"0,0,0,0,0,0,0,0,0,0","clearLevel":0}],)"
      R"("is_review_done":false,"is_first_open":false,"is_tutorial_played":true,)"
      R"("review_count":2,"hint_count":1,"class_point":62}})";
  EXPECT_EQ(ReadText(file), expected);
  EXPECT_EQ(ReadText(backup), expected);
  EXPECT_TRUE(log.Has("Save: " + file));
}

// Plays two launches: the first saves, the second loads into new objects and saves again. Equal
// text shows that nothing is lost, reordered or reformatted on the way.
TEST_F(Saves, WhatIsWrittenReadsBackUnchangedAndWritesTheSameText) {
  Controller first(2);
  PlayALittle(first);
  first.prefs.SetInt(ProgressKeys::LastPlayedStage, first.LastCompletedLevel);
  SoundManager sound1;
  ControllerSaveable game1(first);
  auto service1 = NewService();
  service1->Register(&sound1);
  service1->Register(&game1);
  service1->Save();
  const std::string written = ReadText(file);

  Controller second(2);
  // The continue point, 1 here, also travels through the preferences: LoadLastStage below reads it
  // from there. Each controller has its own store, so the value is copied by hand.
  second.prefs.SetInt(ProgressKeys::LastPlayedStage, first.LastCompletedLevel);
  SoundManager sound2;
  ControllerSaveable game2(second);
  auto service2 = NewService();
  service2->Register(&sound2);
  if (auto* r = service2->LoadSave(sound2)) sound2.Load(*r);
  service2->Register(&game2);
  ASSERT_TRUE(second.Progress().Load(service2->LoadSave(game2)));
  second.LastCompletedLevel = second.Progress().LoadLastStage();
  EXPECT_EQ(second.levelSaveDataList[0]->hints.size(), first.levelSaveDataList[0]->hints.size());
  EXPECT_EQ(second.levelSaveDataList[0]->hints, "1,0,1,0,0,0,0,0,0,0,0,0");
  service2->Save();
  EXPECT_EQ(ReadText(file), written);
}

// The main file is tried first; when it does not parse, the record comes from the backup and the
// log names both steps. The caller gets an ordinary record and can load it as usual.
TEST_F(Saves, ATruncatedSaveFileIsReplacedByItsBackup) {
  WriteText(file, Fixture("saves/truncated.json"));
  WriteText(backup, Fixture("saves/two_cases.json"));
  auto service = NewService();
  Controller c(2);
  ControllerSaveable game(c);
  CapturedLog log;
  const nlohmann::ordered_json* record = service->LoadSave(game);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->at("class_point"), 62);
  EXPECT_TRUE(log.Has("Save file unreadable (not valid JSON"));
  EXPECT_TRUE(log.Has("Save file restored from the backup: " + backup));
  ASSERT_TRUE(c.Progress().Load(record));
  EXPECT_EQ(c.levelSaveDataList[0]->clearLevel, 3);
}

TEST_F(Saves, ASaveNestedTooDeepIsRefusedBeforeItIsBuiltAndTheBackupIsUsed) {
  // Two shapes: bare nested arrays, and an otherwise ordinary save with the depth hidden inside
  // hint_count. Both go past the limit of 64 levels, so the check has to count depth inside
  // members too.
  for (const std::string& deep : {NestedArrays(80000), "{\"game_manager\":" + ObjectWithDeepMember("hint_count") + "}"}) {
    WriteText(file, deep);
    WriteText(backup, Fixture("saves/two_cases.json"));
    auto service = NewService();
    Controller c(2);
    ControllerSaveable game(c);
    CapturedLog log;
    const nlohmann::ordered_json* record = service->LoadSave(game);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->at("class_point"), 62);
    EXPECT_TRUE(log.Has("Save file unreadable (nests deeper than 64 levels")) << log.All();
    EXPECT_TRUE(log.Has("Save file restored from the backup"));
  }
}

// Being valid JSON is not enough: "[1,2]" parses but is no object, and the same rule holds for the
// backup. With neither file usable, LoadSave returns null as on a first launch, but the log tells
// the difference.
TEST_F(Saves, ASaveFileTheReaderRejectsWithoutAUsableBackupCountsAsAbsent) {
  struct Case {
    const char* what;
    const char* main;
    const char* backup;  // nullptr: no backup file
  } table[] = {
      {"truncated, no backup", "{\"game_manager\":{\"hint", nullptr},
      {"not an object, backup truncated", "[1,2]", "{\"game_"},
      {"empty file, backup not an object", "", "\"text\""},
  };
  for (auto& t : table) {
    WriteText(file, t.main);
    // Clears the backup of the round before. When there is none, as in the first round, remove
    // just returns false.
    std::filesystem::remove(backup);
    if (t.backup) WriteText(backup, t.backup);
    auto service = NewService();
    Controller c;
    ControllerSaveable game(c);
    CapturedLog log;
    EXPECT_EQ(service->LoadSave(game), nullptr) << t.what;
    EXPECT_TRUE(log.Has("Save file unreadable")) << t.what;
    EXPECT_TRUE(log.Has("the save counts as absent")) << t.what;
  }
}

TEST_F(Saves, TheFileIsReadOnceAndAMissingFileOrMemberIsNone) {
  auto service = NewService();
  Controller c;
  ControllerSaveable game(c);
  CapturedLog log;
  EXPECT_EQ(service->LoadSave(game), nullptr);
  EXPECT_FALSE(log.Has("unreadable")) << "no file is a first launch, not an error";

  WriteText(file, R"({"sound_manager":{"is_music_on":true}})");
  // The first service has already settled on "no file", so seeing the new file takes another one.
  // It finds an object without game_manager, which also gives null.
  auto other = NewService();
  EXPECT_EQ(other->LoadSave(game), nullptr);
  // Now the file does have the member, yet the same service still answers from what it read
  // before.
  WriteText(file, Fixture("saves/two_cases.json"));
  EXPECT_EQ(other->LoadSave(game), nullptr) << "read on the first call and kept";
}

TEST_F(Saves, SavingBeforeTheProgressHasLoadedKeepsWhatTheFileHad) {
  WriteText(file, Fixture("saves/two_cases.json"));
  Controller c;
  ControllerSaveable game(c);
  game.loaded = false;  // the document has not arrived: the record is null
  SoundManager sound;
  auto service = NewService();
  service->Register(&sound);
  service->Register(&game);
  // Nobody called LoadSave, so Save itself has to fetch the old records before overwriting the
  // file. The points stay at the file's 62 and do not become the controller's initial 50.
  service->Save();
  auto saved = nlohmann::ordered_json::parse(ReadText(file));
  EXPECT_EQ(saved["game_manager"]["class_point"], 62);
  EXPECT_EQ(saved["sound_manager"]["is_music_on"], true) << "the sound record is the live one";
}

TEST_F(Saves, AnUnregisteredSaveableKeepsItsLastRecordInTheFile) {
  auto service = NewService();
  {
    SoundManager sound;
    sound.SetMusicOn(false);
    service->Register(&sound);
    // Unregister takes a last record from the sound service, which is destroyed at the end of this
    // block. The later Save must work from that record and not touch the object.
    service->Unregister(&sound);
  }
  service->Save();
  EXPECT_EQ(ReadText(file), R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true}})");
}

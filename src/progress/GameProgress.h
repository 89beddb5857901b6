// The rules of the saved progress: the game record of the save file, the per-case
// records, case completion and unlocking, the clear counts and the preference keys.
// The state lives in the game controller; GameProgress works on it by reference
// (ProgressState), so the rules run, and are tested, without a controller.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/StageData.h"
#include "progress/LevelSaveData.h"

namespace eng {
class PreferenceStore;
}

// Case index -> record, in insertion order (the save file keeps that order).
using LevelSaveMap = std::vector<std::pair<int32_t, std::shared_ptr<LevelSaveData>>>;
using LevelSaveList = std::vector<std::shared_ptr<LevelSaveData>>;

// The controller's fields that the progress rules read and change.
struct ProgressState {
  LevelSaveMap& levelSaveDatas;
  LevelSaveList& levelSaveDataList;
  std::map<std::string, bool>& firstCheck;
  int32_t& LastCompletedLevel;
  int32_t& LastCompletedSection;
  int32_t& SelectStageNumber;
  std::string& SelectStageName;
  int32_t& CurrentSection;
  bool& IsBGM;
  bool& IsFirstOpen;
  bool& IsTutorialPlayed;
  bool& IsReviewDone;
  int32_t& ReviewCount;
  int32_t& HintCount;
  int32_t& ClassPoint;
};

// The preference keys of the progress.
namespace ProgressKeys {
inline constexpr const char* FirstOpenFlag = "FIRST_OPEN_FLAG";
inline constexpr const char* SoundSetting = "SOUND_SETTING";
inline constexpr const char* LastPlayedStage = "LAST_PLAYED_STAGE";
inline constexpr const char* LastPlayedSection = "LAST_PLAYED_SECTION";
std::string Play(int32_t stage, int32_t section);          // "play_<stage>_<section>"
std::string BadClear(int32_t stage, int32_t section);      // "bad_clear_<stage>_<section>"
std::string BadComplete(int32_t stage);                    // "bad_complete_<stage>"
}  // namespace ProgressKeys

class GameProgress {
 public:
  // The most a count of the save file (hints, reviews, class points, a case's
  // cleared sections) is read as: far above any play, far below overflowing.
  static constexpr int32_t kMaxCounter = 1'000'000'000;

  GameProgress(ProgressState state, const std::vector<StageData>& cases, eng::PreferenceStore& prefs);

  // The "game_manager" record: last_level_completed, last_section_completed,
  // level_save_data [level_number, stage_id, status, hint, clearLevel],
  // is_review_done, is_first_open, is_tutorial_played, review_count, hint_count,
  // class_point, in this order.
  nlohmann::ordered_json Save() const;
  // Takes a saved record (null: there is none, false). Counters, flags and case
  // records are read; a record with fewer cases than the document is recreated
  // from the continue point in the preferences. A member of the wrong type reads
  // as 0 or false, with a log line.
  bool Load(const nlohmann::ordered_json* record);
  // One record per case from the continue point: earlier cases Clear, the continue
  // case Open, later ones Lock. Replaces the map's records, appends to the list.
  void CreateLevelSaveData();

  // The map's record; a default one (None) is made and stored when there is none.
  LevelSaveData& GetLevelSaveData(int32_t level);
  std::shared_ptr<LevelSaveData> FindLevelSaveData(int32_t level) const;
  bool HasLevelSaveData(int32_t level) const { return FindLevelSaveData(level) != nullptr; }

  // The last section of case levelNumber was cleared: marks it Clear, opens the
  // next case, selects it and moves the continue point when this was the case to
  // continue with (true). After the last case the continue point wraps to 0.
  bool LevelCompleted(int32_t levelNumber);
  // Raises the case's clearLevel to at least section + 1.
  void AddClearCount(int32_t stage, int32_t section);

  int32_t GetAllStageCount() const;
  int32_t GetAllClearCount() const;
  int32_t GetAllStageClearCount() const;
  int32_t GetFirstClearCount(int32_t stage) const;
  int32_t GetFinishedSection(int32_t stage) const;

  void FirstPlay();
  bool LoadSoundSetting();
  void SetSoundSetting();
  int32_t LoadLastStage();
  void SaveLastStage();
  int32_t LoadLastSection();
  void SaveLastSection();
  // Both of the continue point, in one flush of the preferences.
  void SaveContinuePoint();
  bool GetPlayStageIdAndSectionId(int32_t stageId, int32_t sectionId) const;
  bool GetItemToolBadClearData(int32_t stageId, int32_t sectionId) const;
  void SetItemToolBadClearData(int32_t stageId, int32_t sectionId);
  bool GetItemToolCompleteData(int32_t stageId) const;
  void SetItemToolCompleteData(int32_t stageId);

 private:
  void Store(int32_t level, std::shared_ptr<LevelSaveData> record);
  void SetStatus(int32_t level, int32_t status);
  int32_t SectionCount(int32_t stage) const;

  ProgressState _s;
  const std::vector<StageData>& _cases;
  eng::PreferenceStore& _prefs;
};

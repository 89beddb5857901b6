// The saved-data operations of the game controller. The rules live in
// GameProgress; here they meet the controller's fields, the content document,
// the preference store and the save service.
#include <nlohmann/json.hpp>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "progress/GameProgress.h"
#include "progress/SaveManager.h"

namespace {

// Builds a short-lived GameProgress for a single call. Nothing can be remembered in that object
// between calls; what has to last belongs in the controller's fields, the document or the
// preferences.
GameProgress ProgressOf(GameManager& g) {
  // The values are matched to ProgressState by position, so their order has to follow its members.
  // Neighbours such as IsFirstOpen and IsTutorialPlayed share a type, and swapping them would
  // still compile.
  ProgressState state{g.levelSaveDatas, g.levelSaveDataList, g._firstCheck,     g.LastCompletedLevel,
                      g.LastCompletedSection, g.SelectStageNumber, g.SelectStageName, g.CurrentSection,
                      g.IsBGM,          g.IsFirstOpen,       g.IsTutorialPlayed, g.IsReviewDone,
                      g.ReviewCount,    g.HintCount,         g.ClassPoint};
  return GameProgress(state, RemoteDataManager::GetData(), g.app().prefs());
}

}  // namespace

// Before the progress has loaded there is nothing to store: the null record tells
// the save service to keep what the file holds.
nlohmann::ordered_json GameManager::Save() {
  if (!LoadDone) return nullptr;
  return ProgressOf(*this).Save();
}

// Returns false when GameProgress accepts no record, which makes CheckSaveData create new
// progress.
bool GameManager::LoadSave() {
  // Stays null without a save service; Load is called all the same and decides what a null record
  // means.
  const nlohmann::ordered_json* record = nullptr;
  if (auto* save = SaveManager::Instance()) record = save->LoadSave(*this);
  if (!ProgressOf(*this).Load(record)) return false;
  // Comes after the load so that the class is set from the restored values, and without animation
  // since nothing was earned just now.
  SetClass(false);
  return true;
}

void GameManager::CreateLevelSaveData() { ProgressOf(*this).CreateLevelSaveData(); }
// The GameProgress object is gone when this returns, so the reference must lead to a record held
// by the controller's containers. Do not keep it across a reload or a new CreateLevelSaveData.
LevelSaveData& GameManager::GetLevelSaveData(int32_t currentLevel) {
  return ProgressOf(*this).GetLevelSaveData(currentLevel);
}
bool GameManager::HasLevelSaveData(int32_t level) const { return FindLevelSaveData(level) != nullptr; }
// Compares keys instead of using the level as a position, and gives null when no record has that
// key. It searches the container directly because ProgressOf needs a non-const controller and
// these two lookups are const.
std::shared_ptr<LevelSaveData> GameManager::FindLevelSaveData(int32_t level) const {
  for (auto& [key, value] : levelSaveDatas)
    if (key == level) return value;
  return nullptr;
}
bool GameManager::LevelCompleted(int32_t levelNumber) { return ProgressOf(*this).LevelCompleted(levelNumber); }

void GameManager::AddClearCount(int32_t stage, int32_t section) {
  ProgressOf(*this).AddClearCount(stage, section);
  Save();
}

int32_t GameManager::GetAllStageCount() { return ProgressOf(*this).GetAllStageCount(); }
int32_t GameManager::GetAllClearCount() { return ProgressOf(*this).GetAllClearCount(); }
int32_t GameManager::GetAllStageClearCount() { return ProgressOf(*this).GetAllStageClearCount(); }
int32_t GameManager::GetFirstClearCount(int32_t stage) { return ProgressOf(*this).GetFirstClearCount(stage); }
int32_t GameManager::GetFinishedSection(int32_t stage) { return ProgressOf(*this).GetFinishedSection(stage); }

// Start calls this before the first check for the content document, so it must not depend on
// stages being there.
void GameManager::FirstPlay() { ProgressOf(*this).FirstPlay(); }
bool GameManager::LoadSoundSetting() { return ProgressOf(*this).LoadSoundSetting(); }
void GameManager::SetSoundSetting() { ProgressOf(*this).SetSoundSetting(); }
// The load calls return the stored number and leave the assignment to the caller; the save calls
// take theirs from the controller's fields, which must be set beforehand.
int32_t GameManager::LoadLastStage() { return ProgressOf(*this).LoadLastStage(); }
void GameManager::SaveLastStage() { ProgressOf(*this).SaveLastStage(); }
int32_t GameManager::LoadLastSection() { return ProgressOf(*this).LoadLastSection(); }
void GameManager::SaveLastSection() { ProgressOf(*this).SaveLastSection(); }
void GameManager::SaveProgress() {
  auto* save = SaveManager::Instance();
  // Only a failed write stops here. With no save service in the scene the continue point is still
  // stored.
  if (save && !save->Save()) {
    eng::LogWarning("SaveProgress: the save was not written; the continue point stays as it was");
    return;
  }
  ProgressOf(*this).SaveContinuePoint();
}
bool GameManager::GetPlayStageIdAndSectionId(int32_t stageId, int32_t sectionId) {
  return ProgressOf(*this).GetPlayStageIdAndSectionId(stageId, sectionId);
}
bool GameManager::GetItemToolBadClearData(int32_t stageId, int32_t sectionId) {
  return ProgressOf(*this).GetItemToolBadClearData(stageId, sectionId);
}
// Marks one section of a stage, while SetItemToolCompleteData marks the stage as a whole. Neither
// wrapper calls SaveProgress.
void GameManager::SetItemToolBadClearData(int32_t stageId, int32_t sectionId) {
  ProgressOf(*this).SetItemToolBadClearData(stageId, sectionId);
}
bool GameManager::GetItemToolCompleteData(int32_t stageId) { return ProgressOf(*this).GetItemToolCompleteData(stageId); }
void GameManager::SetItemToolCompleteData(int32_t stageId) { ProgressOf(*this).SetItemToolCompleteData(stageId); }

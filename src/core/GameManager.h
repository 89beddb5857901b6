// The game controller: the selection, the flow flags, the counters, the saved
// progress and the start-up sequence that waits for the content document.
// Start-up and polling live in GameManager.cpp, the saved-data operations in
// GameManagerProgress.cpp, the ad helpers in GameManagerAds.cpp.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "progress/ISaveable.h"
#include "progress/LevelSaveData.h"

class GameManager : public Singleton<GameManager>, public ISaveable {
 public:
  GameManager();
  void DeclareFields(eng::FieldSet& f) override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // --- state (names as the other screens use them) ---
  bool IsBGM = true;
  std::string SelectStageName = "0";
  int32_t SelectStageNumber = 0;
  int32_t CurrentSection = 0;
  int32_t StageMissCount = 0;
  int32_t SelectedShindanNum = 0;
  int32_t ShindanScore = 0;
  std::vector<int32_t> ShindanResult;
  int32_t SelectedItemNumber = 0;
  int32_t LastCompletedLevel = 0;
  int32_t LastCompletedSection = 0;
  bool IsFirstOpen = true;
  bool IsTutorialPlayed = false;
  bool IsReviewDone = false;
  bool IsRetry = false;
  bool IsNext = false;
  bool LoadDone = false;
  int32_t RewardCount = 0;
  int32_t InterstitialCount = 0;
  int32_t TrapCount = 0;
  int32_t QATrapCount = 0;
  int32_t ReviewCount = 0;
  int32_t HintCount = 0;
  int32_t CurrentRectangle = 0;
  int32_t CurrentTrapRectangle = 0;
  int32_t ClassPoint = 50;
  bool UsePangleMode = false;          // editor-set
  bool IsAdmobDebugMode = false;
  bool isPlaying = false;
  bool _useStageSelectPage = false;    // editor-set
  bool OnMaxDebugMode = false;         // editor-set
  bool isDebugMode = true;             // editor-set
  bool isVivration = true;             // editor-set
  std::string QandAData;               // editor-set: the questionnaire resource
  // The screen that plays a case in this build, and the case list it returns to.
  std::string PlayLayerName = "PlayLayer";  // editor-set

  std::map<std::string, std::function<void()>> _updateTask;
  // Case index -> record, in insertion order (the save file keeps that order).
  // The map and the list share records: after creation or loading, key i and
  // entry i are the same record, so a change through one shows in the other.
  std::vector<std::pair<int32_t, std::shared_ptr<LevelSaveData>>> levelSaveDatas;
  std::vector<std::shared_ptr<LevelSaveData>> levelSaveDataList;
  std::map<std::string, bool> _firstCheck;
  int32_t getRemoteCount = 0;
  int32_t debugCount = 0;
  int32_t tenjinCount = 0;

  // --- start-up and the content document ---
  void CheckNetwork();
  void CheckNetworkState();
  void ShowNetworkPopup();
  void ShowOffLinePopup();
  void GetRemoteData();
  void CheckSaveData();
  void SendFirebaseLogEvent(const std::string& name);
  void SetClass(bool animation);
  LevelSaveData& GetPlayData();
  void SetDebugMode();
  void TenjinTest();

  // --- ad helpers (GameManagerAds.cpp) ---
  // Draws the network (0..4) of the next rectangle from the remote ratios.
  int32_t checkRectangleAdPercent(bool trapFlag);
  void HideRectangle();
  void HideTrapRectangle();
  void ShowBanner();
  // Size of a UI rectangle in canvas units.
  eng::Vec2 GetRectSize(eng::GameObject& rect);

  // --- saved progress (GameManagerProgress.cpp) ---
  std::string SaveId() const override { return "game_manager"; }
  nlohmann::ordered_json Save() override;
  bool LoadSave();
  void CreateLevelSaveData();
  LevelSaveData& GetLevelSaveData(int32_t currentLevel);
  bool HasLevelSaveData(int32_t level) const;
  bool LevelCompleted(int32_t levelNumber);
  void AddClearCount(int32_t stage, int32_t section);
  int32_t GetAllStageCount();
  int32_t GetAllClearCount();
  int32_t GetAllStageClearCount();
  int32_t GetFirstClearCount(int32_t stage);
  int32_t GetFinishedSection(int32_t stage);
  void FirstPlay();
  bool LoadSoundSetting();
  void SetSoundSetting();
  int32_t LoadLastStage();
  void SaveLastStage();
  int32_t LoadLastSection();
  void SaveLastSection();
  // Writes the save file, then the continue point (LAST_PLAYED_STAGE/SECTION) in
  // the preferences, which points into the save's case records: killed between the
  // two, the records are ahead of the continue point, never behind it. When the
  // save could not be written the continue point stays where it was.
  void SaveProgress();
  bool GetPlayStageIdAndSectionId(int32_t stageId, int32_t sectionId);
  bool GetItemToolBadClearData(int32_t stageId, int32_t sectionId);
  void SetItemToolBadClearData(int32_t stageId, int32_t sectionId);
  bool GetItemToolCompleteData(int32_t stageId);
  void SetItemToolCompleteData(int32_t stageId);

 private:
  void NumberSections();
  std::shared_ptr<LevelSaveData> FindLevelSaveData(int32_t level) const;
  // The placement set-up once the document is there (GameManagerAds.cpp).
  void SetUpAdPlacements();
};

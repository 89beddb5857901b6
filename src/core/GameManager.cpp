/*
 * Starts the game and holds it back until the content document has arrived. Start resets the run
 * state, initializes the managers and makes the first call to CheckSaveData, which then calls
 * itself once a second through timed invokes. When the document is there, that method sets up the
 * ads, loads or creates the progress, sets LoadDone and numbers the sections. If it takes too
 * long, the offline dialog opens and polling rests until GetRemoteData starts it again. Update
 * only runs the tasks that Start put into _updateTask.
 */
#include "core/GameManager.h"

#include <nlohmann/json.hpp>

#include "ads/MaxAdManager.h"
#include "ads/VXADCodeManager.h"
#include "content/RemoteDataManager.h"
#include "core/LayerManager.h"
#include "core/ModelManager.h"
#include "core/ParticleManager.h"
#include "core/UIManager.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldSet.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/PhraseScorer.h"
#include "progress/ClassManager.h"
#include "progress/SaveManager.h"
#include "progress/SoundManager.h"
#include "tracking/AnalyticsManager.h"
#include "tracking/TenjinManager.h"

using eng::Log;

// These are the values for a scene that sets nothing; isDebugMode and isVivration are also
// declared as fields, so a scene can replace them.
GameManager::GameManager() {
  IsFirstOpen = true;
  ClassPoint = 50;
  isDebugMode = true;
  isVivration = true;
}

void GameManager::DeclareFields(eng::FieldSet& f) {
  f.Add("UsePangleMode", UsePangleMode);
  f.Add("_useStageSelectPage", _useStageSelectPage);
  f.Add("OnMaxDebugMode", OnMaxDebugMode);
  f.Add("isDebugMode", isDebugMode);
  f.Add("isVivration", isVivration);
  f.Add("QandAData", QandAData);
  f.Add("PlayLayerName", PlayLayerName);
}

void GameManager::Start() {
  // 1. the run state
  LoadDone = false;
  TrapCount = 0;
  IsBGM = true;
  RewardCount = 0;
  InterstitialCount = 0;
  HintCount = 0;
  // 2. first launch
  FirstPlay();
  // The authors' build checks every screen's layout as it is shown.
  if (isDebugMode) eng::LayoutCheck::SetEnabled(true);
  // Japanese lines break between phrases (before the first screen lays out its texts).
  if (!eng::PhraseScorer::Default()) eng::PhraseScorer::LoadDefault(app().config().assetsDir + "/budoux/ja.json");
  // 3. the managers, in this order (the layer manager enters the first layer)
  if (auto* m = ModelManager::Instance()) m->Initialize();
  if (auto* m = UIManager::Instance()) m->Initialize();
  if (auto* m = LayerManager::Instance()) m->Initialize();
  if (auto* m = ParticleManager::Instance()) m->Initialize();
  // 4. per-frame tasks
  _updateTask["ModelManager"] = [] {
    if (auto* m = ModelManager::Instance()) m->UpdateTask();
  };
  // The manager is looked up again on every frame instead of being captured, so the task never
  // holds a stale pointer.
  _updateTask["ParticleManager"] = [] {
    if (auto* m = ParticleManager::Instance()) m->UpdateTask();
  };
  // 5. the save service
  if (auto* s = SaveManager::Instance()) s->Register(this);
  // 7. empty progress until the document is there
  levelSaveDatas.clear();
  // The containers have to be emptied before CheckSaveData runs, because it fills them within the
  // same call when the document is already there.
  levelSaveDataList.clear();
  _firstCheck.clear();
  // 8. wait for the content document
  CheckSaveData();
  // 9. the house ad's codes
  if (auto* house = VXADCodeManager::Instance()) house->LoadVXAD();
  // 10. the mediation service's own debugging screen
  if (OnMaxDebugMode)
    if (auto* max = MaxAdManager::Instance()) max->ShowMediationDebugger();
  // 11. portrait at 60 frames per second
  app().platform().display().RequestPortrait();
  app().platform().display().SetTargetFrameRate(60);
  // 6, 12, 13. GameAnalytics, Firebase collection with its dependency check, and
  // the app-open event and "Top" at once
  AnalyticsManager::StartUp();
  Log("### Firebase Analytics Log Event : Top ###");
}

void GameManager::Update() {
  // A std::map is walked in key order, so "ModelManager" runs before "ParticleManager" whatever
  // the order of insertion. A task must not erase its own entry, as the loop still stands on it.
  for (auto& [key, task] : _updateTask) task();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void GameManager::OnDestroy() {
  Save();
  Singleton<GameManager>::OnDestroy();
}

void GameManager::CheckNetwork() {
  app().Invoke(&gameObject(), 0.1f, [this] { CheckNetworkState(); });
}

void GameManager::CheckNetworkState() {
  if (app().reachability().IsReachable()) {
    Log("ネットワークに接続されているよ!");
    return;
  }
  Log("ネットワークに未接続だっ! 通信環境をチェック!");
  ShowNetworkPopup();
}

void GameManager::ShowNetworkPopup() {
  if (auto* ui = UIManager::Instance()) {
    ui->DialogDispTime = 0.01f;
    ui->ShowNoAniDialog("NetworkDialog");
  }
}

void GameManager::ShowOffLinePopup() {
  if (auto* ui = UIManager::Instance()) {
    ui->DialogDispTime = 0.1f;
    ui->ShowNoAniDialog("OffLineDialog");
  }
}

// Used to try again after polling has stopped. The counter is back at 0 by then, so the new
// download gets a full round of checks, the first one after a second.
void GameManager::GetRemoteData() {
  if (auto* r = RemoteDataManager::Instance()) r->RetryDownload();
  app().Invoke(&gameObject(), 1.0f, [this] { CheckSaveData(); });
}

void GameManager::CheckSaveData() {
  auto* remote = RemoteDataManager::Instance();
  if (!remote || !remote->IsDone()) {
    getRemoteCount += 1;
    // The first ten failed checks each book another one a second later; the eleventh opens the
    // offline dialog and books nothing. Counted from Start, where the first check is immediate,
    // that is after about ten seconds.
    if (getRemoteCount >= 11) {
      getRemoteCount = 0;
      app().Invoke(&gameObject(), 0.001f, [this] { ShowOffLinePopup(); });
    } else {
      app().Invoke(&gameObject(), 1.0f, [this] { CheckSaveData(); });
    }
    return;
  }
  // Needs the document, since the ad ratios are read from its status values.
  SetUpAdPlacements();
  // One zero for each stage of the document; results held before are dropped.
  ShindanResult.assign(remote->GetData().size(), 0);
  if (LoadSave()) {
    Log("セーブデータを読み込み");
    LastCompletedLevel = LoadLastStage();
    LastCompletedSection = LoadLastSection();
  } else {
    Log("セーブデータを作成");
    // The fields are set first because SaveLastStage and SaveLastSection take no arguments and
    // store what the controller holds.
    LastCompletedLevel = 0;
    LastCompletedSection = 0;
    SaveLastStage();
    SaveLastSection();
    CreateLevelSaveData();
    SelectStageNumber = 0;
    CurrentSection = 0;
    SelectStageName = "0";
  }
  // Set only after the progress was loaded or created, because from here on Save() returns a real
  // record instead of null.
  LoadDone = true;
  NumberSections();
}

// Numbers the sections in one run across all stages, starting at 1 and writing into the document
// itself. With stages of 3 and 2 sections, the first gets 1 to 3 and the second 4 and 5.
void GameManager::NumberSections() {
  int32_t turn = 1;
  for (auto& stage : RemoteDataManager::Instance()->GetData())
    for (auto& section : stage.Section) {
      section.TurnID = turn++;
      Log("### Set Turn ID = " + std::to_string(section.TurnID));
    }
}

void GameManager::SendFirebaseLogEvent(const std::string& name) { AnalyticsManager::LogEvent(name); }

void GameManager::SetClass(bool animation) {
  // Only scenes with a detective class have an object named "ClassManager".
  if (!gameObject().scene().Find("ClassManager") || !ClassManager::Exists()) return;
  ClassManager::Instance()->SetClass(animation);
}

LevelSaveData& GameManager::GetPlayData() { return GetLevelSaveData(SelectStageNumber); }

// Does nothing visible for 30 calls; the 31st opens every case, whatever its status was, and sets
// the counter back so that another 31 calls are needed. The log counts cases from 1, the records
// from 0.
void GameManager::SetDebugMode() {
  debugCount += 1;
  Log("Debug Count = " + std::to_string(debugCount));
  if (debugCount <= 30) return;
  debugCount = 0;
  int32_t cases = int32_t(RemoteDataManager::Instance()->GetData().size());
  for (int32_t i = 1; i <= cases; ++i) {
    Log("Stage Num " + std::to_string(i));
    GetLevelSaveData(i - 1).status = LevelSaveData::Open;
  }
  if (auto* s = SoundManager::Instance()) s->PlaySound("btn_click");
}

// Counts like SetDebugMode: the 31st call sends the Tenjin event for the stage id given in the
// document's status.
void GameManager::TenjinTest() {
  tenjinCount += 1;
  Log("Tenjin Test Count = " + std::to_string(tenjinCount));
  if (tenjinCount <= 30) return;
  if (auto* s = SoundManager::Instance()) s->PlaySound("btn_click");
  tenjinCount = 0;
  Log("### Tenjin Test Ready");
  if (auto* tenjin = TenjinManager::Instance())
    tenjin->SendEventTenjin(int32_t(RemoteDataManager::GetStatus().TenjinStageId));
  Log("### Tenjin Test Done");
}

#include "modes/case/CaseDialogSupport.h"

#include "content/RemoteDataManager.h"
#include "core/DialogBase.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/Timer.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "modes/case/PlayLayer.h"
#include "progress/SaveManager.h"
#include "progress/SoundManager.h"

namespace CaseDialogSupport {

StageData* SelectedStage(const std::string& who) {
  auto* gm = GameManager::Instance();
  auto& cases = RemoteDataManager::GetData();
  if (!gm || gm->SelectStageNumber < 0 || size_t(gm->SelectStageNumber) >= cases.size()) {
    eng::LogWarning(who + ": the selected case " + (gm ? std::to_string(gm->SelectStageNumber) : "?") +
                    " is not in the case list (" + std::to_string(cases.size()) + " cases)");
    return nullptr;
  }
  return &cases[size_t(gm->SelectStageNumber)];
}

const Section* CurrentSectionData(const std::string& who) {
  StageData* stage = SelectedStage(who);
  if (!stage) return nullptr;
  int32_t section = GameManager::Instance()->CurrentSection;
  if (section < 0 || size_t(section) >= stage->Section.size()) {
    eng::LogWarning(who + ": case " + std::to_string(stage->StageId) + " has no section " + std::to_string(section) +
                    " (" + std::to_string(stage->Section.size()) + " sections)");
    return nullptr;
  }
  return &stage->Section[size_t(section)];
}

void SaveProgress() {
  if (auto* save = SaveManager::Instance()) save->Save();
}

void OpenReviewLink() {
  eng::App* app = eng::App::Current();
  if (!app) return;
  const std::string& link = RemoteDataManager::GetRemoteData().Status.ShareLink;
  if (!app->platform().urls().Open(link)) eng::LogWarning("ReviewDialog: the store link \"" + link + "\" was not opened");
}

void HideKeepingDimmer(DialogBase& dialog) {
  bool othersOpen = false;
  if (auto* ui = UIManager::Instance())
    for (const std::string& name : ui->ShownDialogs())
      if (name != dialog.gameObject().name()) othersOpen = true;
  dialog.Hide(!othersOpen);
}

namespace {

// The layer "PlayLayer" when it is a play screen.
PlayLayer* PlayScreen() {
  auto* layers = LayerManager::Instance();
  return layers ? dynamic_cast<PlayLayer*>(layers->GetLayer("PlayLayer")) : nullptr;
}

}  // namespace

void StartPlayAfterQuestion() {
  PlayLayer* play = PlayScreen();
  if (!play) return;
  if (play->GameTimer) play->GameTimer->IsCount = true;
  if (play->IsFadeStageImage) play->FadeStageImage();
}

void ResumePlayTimer() {
  PlayLayer* play = PlayScreen();
  if (play && play->GameTimer) play->GameTimer->IsCount = true;
}

void PlayClick() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound("btn_click");
}

}  // namespace CaseDialogSupport

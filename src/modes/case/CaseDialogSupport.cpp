/*
 * Gives the case dialogs their shared actions by looking up the managers and the play screen at
 * call time. Saving, opening the link and starting the timer do nothing when their target is
 * absent.
 */
#include "modes/case/CaseDialogSupport.h"

#include "content/RemoteDataManager.h"
#include "core/DialogBase.h"
#include "core/Timer.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/PlayLayer.h"
#include "progress/SaveManager.h"

namespace CaseDialogSupport {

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
  // The closing dialog may still be listed as shown, so it is left out by object name. With a hint
  // closing above an open question, othersOpen is true and the dimmer stays; without a UIManager
  // it is told to fade.
  if (auto* ui = UIManager::Instance())
    for (const std::string& name : ui->ShownDialogs())
      if (name != dialog.gameObject().name()) othersOpen = true;
  dialog.Hide(!othersOpen);
}

void StartPlayAfterQuestion() {
  PlayLayer* play = CaseFlow::PlayScreen();
  if (!play) return;
  if (play->GameTimer) play->GameTimer->IsCount = true;
  if (play->IsFadeStageImage) play->FadeStageImage();
}

void ResumePlayTimer() {
  PlayLayer* play = CaseFlow::PlayScreen();
  if (play && play->GameTimer) play->GameTimer->IsCount = true;
}

}  // namespace CaseDialogSupport

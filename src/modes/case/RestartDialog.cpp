/*
 * Offers continue, redo and close, and reports the choice through a flag and a callback. The two
 * choice buttons hide the dialog and write PlayContinue before they call out, so the callback can
 * already read it. Closing leaves flag and callbacks alone and lets play resume.
 */
#include "modes/case/RestartDialog.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "modes/case/CaseFlow.h"

void RestartDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] { OnPointerClickBtnClose(); });
  SetPointerClick("btn_continue", [this] { OnPointerBtnContinue(); });
  SetPointerClick("btn_redo", [this] { OnPointerBtnRedo(); });
}

void RestartDialog::OnPointerBtnContinue() {
  CaseFlow::PlayClick();
  eng::Log("続きからボタンが押された時の処理.");
  UIManager::Instance()->HideDialog("RestartDialog", true);
  PlayContinue = true;
  // Calling an empty std::function throws, hence the test.
  if (continueCallback) continueCallback();
}

void RestartDialog::OnPointerBtnRedo() {
  CaseFlow::PlayClick();
  eng::Log("最初からボタンが押された時の処理.");
  UIManager::Instance()->HideDialog("RestartDialog", true);
  PlayContinue = false;
  if (restartCallback) restartCallback();
}

void RestartDialog::OnPointerClickBtnClose() {
  CaseFlow::PlayClick();
  SetIsPlayingLater(0.5f);
  // Hiding without the fade leaves the dimmer up, so it is faded separately; its 0.3 s end before
  // play resumes at 0.5 s.
  Hide(false);
  CaseFlow::FadeOutDimmer(gameObject(), 0.3f);
}

void RestartDialog::SetIsPlaying() { GameManager::Instance()->isPlaying = true; }

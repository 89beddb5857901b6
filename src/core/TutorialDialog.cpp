/*
 * Closes the tutorial on btn_close: the dialog is hidden, the cover fades for 0.3 s and play
 * resumes after 0.5 s. The callback runs when the fade ends, so before play resumes.
 */
#include "core/TutorialDialog.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/ui/UiTweens.h"

void TutorialDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] {
    app().Invoke(&gameObject(), 0.5f, [this] { SetIsPlaying(); });
    UIManager::Instance()->HideDialog("TutorialDialog", true);
    if (auto* over = UIManager::Instance()->overFade())
      eng::DOFadeObject(*over, 0, 0.3f)->OnComplete([this, over] {
        over->SetActive(false);
        if (callback) callback();
      });
  });
}

void TutorialDialog::SetIsPlaying() { GameManager::Instance()->isPlaying = true; }

/*
 * Lets the player confirm or take back a completed word. Both buttons share one path: take the
 * first answer only, let play resume after half a second, hide the dialog and fade the dimmer. The
 * judging itself belongs to the play screen, which this dialog looks up each time instead of
 * keeping a pointer.
 */
#include "modes/case/MojiSelectionDialog.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/CasePlaySupport.h"
#include "modes/case/PlayLayer.h"

void MojiSelectionDialog::Create() {
  DialogBase::Create();
  SetPointerClick("summary/btn_ok", [this] { OnPointerClickBtnOk(); });
  SetPointerClick("summary/btn_close", [this] { OnPointerClickBtnClose(); });
  if (eng::GameObject* w = gameObject().Find("summary/word")) _word = w->GetComponent<eng::Text>();
}

void MojiSelectionDialog::Initialize() {
  DialogBase::Initialize();
  _answered = false;
  if (PlayLayer* play = Layer(); play && _word) _word->SetText(play->MojiAnswerWord());
}

PlayLayer* MojiSelectionDialog::Layer() const {
  PlayLayer* play = CaseFlow::PlayScreen();
  if (!play) eng::LogWarning("MojiSelectionDialog: no play screen \"" + CaseFlow::PlayLayerName() + "\"");
  return play;
}

void MojiSelectionDialog::SetIsPlaying() { GameManager::Instance()->isPlaying = true; }

void MojiSelectionDialog::FadeOutDimmer(std::function<void()> then) {
  eng::GameObject* over = UIManager::Instance()->overFade();
  if (!over) {
    // With no dimmer to fade, the follow-up keeps the same 0.3 s delay.
    app().Invoke(&gameObject(), 0.3f, then);
    return;
  }
  // Both captures are copies because the callback runs after this function has returned.
  eng::DOFadeObject(*over, 0, 0.3f)->OnComplete([over, then] {
    over->SetActive(false);
    // Cancelling passes an empty function, and calling an empty std::function throws.
    if (then) then();
  });
}

void MojiSelectionDialog::OnPointerClickBtnOk() {
  // OK and close share this flag, so the first click wins and later ones during the hiding are
  // ignored.
  if (_answered) return;
  _answered = true;
  CasePlaySupport::PlayClick();
  app().Invoke(&gameObject(), 0.5f, [this] { SetIsPlaying(); });
  Hide(true);
  PlayLayer* play = Layer();
  if (!play) return;
  // The word is judged before the fade and the result is carried along, so the screen shown
  // afterwards reflects the word as submitted.
  bool clear = play->MojiClearCheck();
  FadeOutDimmer([play, clear] {
    if (clear) play->ShowClearLayer();
    else play->ShowMissLayer();
  });
}

void MojiSelectionDialog::OnPointerClickBtnClose() {
  if (_answered) return;
  _answered = true;
  CasePlaySupport::PlayClick();
  app().Invoke(&gameObject(), 0.5f, [this] { SetIsPlaying(); });
  Hide(true);
  if (PlayLayer* play = Layer()) play->MojiCancel();
  FadeOutDimmer({});
}

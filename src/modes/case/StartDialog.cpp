/*
 * Puts the selected case's number on the card, waits out kShowSeconds, then hides the card and
 * fades the dimmer, with the question shown from the fade's callback.
 */
#include "modes/case/StartDialog.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/PlayTitleLayer.h"

void StartDialog::Initialize() {
  DialogBase::Initialize();
  // A card without "txt_case" or its Text still runs its time.
  if (auto* o = gameObject().Find("txt_case"))
    if (auto* text = o->GetComponent<eng::Text>())
      text->SetText(PlayTitleLayer::StageCaption("CASE ", CaseFlow::CaseNumber()));
  app().Invoke(&gameObject(), kShowSeconds, [this] { SetIsQuestion(); });
}

void StartDialog::SetIsQuestion() {
  Hide(true);
  CaseFlow::FadeOutDimmer(gameObject(), kDimmerFadeSeconds, [] { CaseFlow::ShowQuestion(); });
  GameManager::Instance()->isPlaying = true;
}

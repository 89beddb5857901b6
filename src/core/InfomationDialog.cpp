/*
 * Shows a text panel and sets the game playing again after it is closed. Initialize empties the
 * text and scrolls to the top, so SetText has to be called after it or the text is lost.
 */
#include "core/InfomationDialog.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

void InfomationDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] {
    app().Invoke(&gameObject(), 0.5f, [this] { SetIsPlaying(); });
    UIManager::Instance()->HideDialog(gameObject().name(), true);
    // The cover fades for 0.3 s and is switched off only when the fade completes, ahead of the
    // resume at 0.5 s.
    if (auto* over = UIManager::Instance()->overFade())
      eng::DOFadeObject(*over, 0, 0.3f)->OnComplete([over] { over->SetActive(false); });
  });
}

void InfomationDialog::Initialize() {
  DialogBase::Initialize();
  SetText("");
  if (auto* o = gameObject().Find("explane"))
    if (auto* scroll = o->GetComponent<eng::ScrollRect>()) scroll->ScrollToTop();
}

void InfomationDialog::SetText(const std::string& tex) {
  if (auto* o = gameObject().Find("explane/Text"))
    if (auto* t = o->GetComponent<eng::Text>()) t->SetText(tex);
}

void InfomationDialog::SetIsPlaying() { GameManager::Instance()->isPlaying = true; }

/*
 * Binds the buttons of five dialogs and carries out what closing each one leads to: downloading
 * again, checking the network or letting play go on. The help dialog's reset button hands
 * ResetProgress to the ad manager as its reward callback. The information and tutorial dialogs
 * close alike, with a timer that resumes play, a hide through UIManager and a fade of the cover.
 */
#include <nlohmann/json.hpp>

#include "core/SmallDialogs.h"

#include "ads/MaxAdManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "progress/SoundManager.h"

void OffLineDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] {
    Hide(true);
    GameManager::Instance()->GetRemoteData();
  });
}

void NetworkDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] {
    Hide(true);
    GameManager::Instance()->CheckNetwork();
  });
}

void HelpDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] { Hide(true); });
  // The reset is what a rewarded video watched to its end grants.
  SetPointerClick("btn_reset", [this] {
    if (auto* s = SoundManager::Instance()) s->PlaySound("btn_click");
    if (!MaxAdManager::Exists()) {
      eng::LogWarning("HelpDialog: no MaxAdManager in the scene, so no video and no reset");
      return;
    }
    // The callback is set before the ad is shown, so it is in place when the reward comes.
    MaxAdManager::Instance()->RewardCallback = [this] { ResetProgress(); };
    MaxAdManager::Instance()->ShowRewardedAd();
  });
}

// Only records with status Clear go back to Open; any other status stays. The case list is then
// opened.
void HelpDialog::ResetProgress() {
  auto* gm = GameManager::Instance();
  for (auto& [level, record] : gm->levelSaveDatas)
    if (record->status == LevelSaveData::Clear) record->status = LevelSaveData::Open;
  gm->Save();
  gm->ClassPoint = 50;
  gm->SetClass(false);
  Hide(true);
  LayerManager::Instance()->SetLayer("StageSelectLayer");
}

void InfomationDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] {
    // Play resumes 0.5 s after the click, later than the 0.3 s fade, so the cover is gone by then.
    app().Invoke(&gameObject(), 0.5f, [this] { SetIsPlaying(); });
    UIManager::Instance()->HideDialog(gameObject().name(), true);
    if (auto* over = UIManager::Instance()->overFade())
      eng::DOFadeObject(*over, 0, 0.3f)->OnComplete([over] { over->SetActive(false); });
  });
}

// Empties the text and scrolls to the top, so a caller must use SetText after this, not before.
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

void TutorialDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] {
    app().Invoke(&gameObject(), 0.5f, [this] { SetIsPlaying(); });
    // The callback below waits for the end of the cover's 0.3 s fade, so it runs before play
    // resumes at 0.5 s.
    UIManager::Instance()->HideDialog("TutorialDialog", true);
    if (auto* over = UIManager::Instance()->overFade())
      eng::DOFadeObject(*over, 0, 0.3f)->OnComplete([this, over] {
        over->SetActive(false);
        if (callback) callback();
      });
  });
}

void TutorialDialog::SetIsPlaying() { GameManager::Instance()->isPlaying = true; }

/*
 * Binds the help panel's close and reset buttons and reopens cleared cases. A reset tap changes no
 * progress itself: it hands ResetProgress to the ad manager and starts the video, and the reset
 * runs when that callback is called.
 */
#include "core/HelpDialog.h"

#include <nlohmann/json.hpp>

#include "ads/MaxAdManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "progress/SoundManager.h"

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
    // Set before the video starts, so the callback is in place whenever the reward arrives.
    MaxAdManager::Instance()->RewardCallback = [this] { ResetProgress(); };
    MaxAdManager::Instance()->ShowRewardedAd();
  });
}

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

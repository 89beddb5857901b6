/*
 * Keeps music, effects and GameManager.IsBGM in one state; the toggle inverts the flag, applies it
 * and then stores it.
 */
#include "core/SoundSwitch.h"

#include "core/GameManager.h"
#include "progress/SoundManager.h"

void ApplySoundSwitch(bool on) {
  GameManager::Instance()->IsBGM = on;
  auto* sound = SoundManager::Instance();
  // IsBGM has already changed here, even without a sound service.
  if (!sound) return;
  sound->SetMusicOn(on);
  sound->SetSoundEffectsOn(on);
  if (on) sound->PlayMusic("bgk_music");
  else sound->StopMusic("bgk_music");
}

bool ToggleSoundSwitch() {
  auto* gm = GameManager::Instance();
  ApplySoundSwitch(!gm->IsBGM);
  gm->SetSoundSetting();
  eng::Log("音楽切り替え処理");
  return gm->IsBGM;
}

/*
 * Extends DialogBase by wiring btn_close, once the base Create has run, to a click sound and Hide.
 */
#include "ads/TrapDialog.h"

#include "core/GameManager.h"
#include "progress/SoundManager.h"

void TrapDialog::Create() {
  DialogBase::Create();
  SetPointerClick("btn_close", [this] {
    SoundManager::Instance()->PlaySound("btn_click");
    Hide(true);
  });
}

void TrapDialog::Initialize() { DialogBase::Initialize(); }

void TrapDialog::SetIsPlaying() { GameManager::Instance()->isPlaying = true; }

// A dialog with one control, "btn_close", that hides it with the fade. No flow of
// the game opens it; SetIsPlaying hands play back to the player.
#pragma once
#include "core/DialogBase.h"

class TrapDialog : public DialogBase {
 public:
  void Create() override;
  void Initialize() override;
  // GameManager.isPlaying = true.
  void SetIsPlaying();
};

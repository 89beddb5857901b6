// Continue a case where it was left, or start it again from its first section.
// Whoever opens it sets both callbacks first.
#pragma once
#include <functional>

#include "core/DialogBase.h"

class RestartDialog : public DialogBase {
 public:
  void Create() override;
  void OnPointerBtnContinue();
  void OnPointerBtnRedo();
  void OnPointerClickBtnClose();
  void SetIsPlaying();

  std::function<void()> restartCallback;
  std::function<void()> continueCallback;
  // The player's choice (true: continue); kept here as the controller has no field for it.
  bool PlayContinue = false;
};

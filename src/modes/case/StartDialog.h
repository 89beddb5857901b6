// A short card before the first question of a case: it stays 1.5 s, then fades
// away with the dimmer and the play screen shows its question.
#pragma once
#include "core/DialogBase.h"

class StartDialog : public DialogBase {
 public:
  static constexpr float kShowSeconds = 1.5f;
  static constexpr float kDimmerFadeSeconds = 0.3f;

  void Initialize() override;
  void SetIsQuestion();
};

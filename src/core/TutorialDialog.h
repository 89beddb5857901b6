// How to play; closing it resumes play 0.5 s later and runs the opener's callback.
#pragma once
#include <functional>

#include "core/DialogBase.h"

class TutorialDialog : public DialogBase {
 public:
  void Create() override;
  void SetIsPlaying();
  std::function<void()> callback;
};

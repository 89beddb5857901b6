// A scrolling text panel; closing it resumes play 0.5 s later.
#pragma once
#include <string>

#include "core/DialogBase.h"

class InfomationDialog : public DialogBase {
 public:
  void Create() override;
  void Initialize() override;
  void SetText(const std::string& tex);
  void SetIsPlaying();
};

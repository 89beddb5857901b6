// Help, with a reset of the cleared cases paid by a rewarded video.
#pragma once

#include "core/DialogBase.h"

class HelpDialog : public DialogBase {
 public:
  void Create() override;
  // What a watched reset video grants: every cleared case opens again.
  void ResetProgress();
};

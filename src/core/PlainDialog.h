// A dialog with a close button, for dialogs a build has not filled yet.
#pragma once
#include "core/DialogBase.h"

class PlainDialog : public DialogBase {
 public:
  void Create() override;
};

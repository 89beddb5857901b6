// The notice shown when the machine has no network: closing it checks again 0.1 s later.
#pragma once

#include "core/DialogBase.h"

class NetworkDialog : public DialogBase {
 public:
  void Create() override;
};

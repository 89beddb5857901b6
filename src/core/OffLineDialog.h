// The notice shown when the content document did not come: closing it downloads again.
#pragma once

#include "core/DialogBase.h"

class OffLineDialog : public DialogBase {
 public:
  void Create() override;
};

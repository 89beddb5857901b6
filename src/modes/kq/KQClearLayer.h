// The before-and-after clear screen: a case of up to four sections goes straight
// to the result screen, a longer one to the answer screen.
#pragma once
#include "modes/case/FamilyClearLayer.h"

class KQClearLayer : public FamilyClearLayer {
 protected:
  std::string FamilyNextLayer() const override;
};

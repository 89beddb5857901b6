// The before-and-after miss screen: logs the network it drew and leads to the
// family's retry screen.
#pragma once
#include "modes/case/FamilyMissLayer.h"

class KQMissLayer : public FamilyMissLayer {
 protected:
  std::string FamilyRetryLayer() const override;
  void OnRectangleDrawn(int32_t network) override;
};

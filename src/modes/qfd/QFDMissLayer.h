// The evidence-board miss screen: always leads to "QFDRetryLayer".
#pragma once
#include "modes/case/FamilyMissLayer.h"
#include "modes/qfd/QFDFlow.h"

class QFDMissLayer : public FamilyMissLayer {
 protected:
  std::string FamilyRetryLayer() const override { return QFDFlow::kRetryLayer; }
};

// The evidence-board clear screen: Next leads to "QFDNextLayer".
#pragma once
#include "modes/case/FamilyClearLayer.h"
#include "modes/qfd/QFDFlow.h"

class QFDClearLayer : public FamilyClearLayer {
 protected:
  std::string FamilyNextLayer() const override { return QFDFlow::kNextLayer; }
};

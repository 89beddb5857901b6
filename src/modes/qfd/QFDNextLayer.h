// The evidence-board answer screen. Next leads to the next section on the
// picture or, for the fifth section, the tool view; after the last case to
// "QFDStageSelectLayer".
#pragma once
#include <string>

#include "modes/case/FamilyNextLayer.h"

class QFDNextLayer : public FamilyNextLayer {
 protected:
  std::string ListLayerName() const override;
  std::string PlayOnLayerName() const override;
};

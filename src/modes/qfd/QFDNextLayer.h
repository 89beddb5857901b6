// The evidence-board answer screen: the case answer screen without its title
// text, rectangle step and class animation. With `_isResultLayer` a finished
// case is neither advanced nor completed here (the result screen follows). Next
// leads to the next section on the picture or, for the fifth section, the tool
// view; after the last case to "QFDStageSelectLayer".
#pragma once
#include <string>

#include "modes/case/NextLayer.h"

class QFDNextLayer : public NextLayer {
 public:
  // "_AD", "useResultImage", "_isScoreLayer", "_isResultLayer", "_useIllust"
  void DeclareFields(eng::FieldSet& f) override;

 protected:
  void ShowAdOfEntry() override {}
  bool DecidesClass() const override { return false; }
  bool ResultLayerFinishesCase() const override { return true; }
  std::string ListLayerName() const override;
  std::string PlayOnLayerName() const override;
};

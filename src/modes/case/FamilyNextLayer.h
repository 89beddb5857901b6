// The answer screen of the case families with flow screens of their own: the case
// answer screen without its title text, rectangle step and class animation; the
// banner stays as the screen before left it. With `_isResultLayer` a finished case
// is neither advanced nor completed here: the family's result screen does that.
#pragma once
#include "modes/case/NextLayer.h"

class FamilyNextLayer : public NextLayer {
 public:
  // "_AD", "useResultImage", "_isScoreLayer", "_isResultLayer", "_useIllust"
  void DeclareFields(eng::FieldSet& f) override;

 protected:
  void ShowAdOfEntry() override {}
  bool DecidesClass() const override { return false; }
  bool ResultLayerFinishesCase() const override { return true; }
};

// The before-and-after answer screen: the case answer screen without its title
// text and rectangle step. A case that ends here with `_isResultLayer` set is
// neither advanced nor completed: its result screen does that. Next leads to the
// next section's play, to the result screen (cases of up to three sections, or
// the last section with `_isResultLayer`), or after the last case to the list.
#pragma once
#include <string>

#include "modes/case/NextLayer.h"

class KQNextLayer : public NextLayer {
 public:
  // "_AD", "useResultImage", "_isScoreLayer", "_isResultLayer", "_useIllust",
  // "_plainListLayer"
  void DeclareFields(eng::FieldSet& f) override;

 protected:
  // The banner stays as the screen before left it.
  void ShowAdOfEntry() override {}
  bool DecidesClass() const override { return false; }
  bool ResultLayerFinishesCase() const override { return true; }
  std::string ResultLayerName() const override;
  std::string ListLayerName() const override;
  std::string LastCaseLayerName() const override { return _plainListLayer; }
  std::string PlayOnLayerName() const override;

  // The layer this build shows where the case screens name the plain case list
  // ("StageSelectLayer"): after the last case, and from the result screen's list button.
  std::string _plainListLayer = "StageSelectLayer";
};

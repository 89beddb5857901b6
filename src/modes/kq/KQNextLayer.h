// The before-and-after answer screen. Next leads to the next section's play, to
// the result screen (cases of up to three sections, or the last section with
// `_isResultLayer`), or after the last case to the list.
#pragma once
#include <string>

#include "modes/case/FamilyNextLayer.h"

class KQNextLayer : public FamilyNextLayer {
 public:
  // + "_plainListLayer"
  void DeclareFields(eng::FieldSet& f) override;

 protected:
  std::string ResultLayerName() const override;
  std::string ListLayerName() const override;
  std::string LastCaseLayerName() const override { return _plainListLayer; }
  std::string PlayOnLayerName() const override;

  // The layer this build shows where the case screens name the plain case list
  // ("StageSelectLayer"): after the last case, and from the result screen's list button.
  std::string _plainListLayer = "StageSelectLayer";
};

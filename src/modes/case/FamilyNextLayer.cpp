/*
 * Declares the scene fields of the family answer screen.
 */
#include "modes/case/FamilyNextLayer.h"

#include "engine/scene/FieldSet.h"

void FamilyNextLayer::DeclareFields(eng::FieldSet& f) {
  // Calls LayerBase directly, bypassing NextLayer's own field list.
  LayerBase::DeclareFields(f);
  f.Add("_AD", _AD);
  f.Add("useResultImage", useResultImage);
  f.Add("_isScoreLayer", _isScoreLayer);
  f.Add("_isResultLayer", _isResultLayer);
  f.Add("_useIllust", _useIllust);
}

/*
 * Supplies the layer names through which the answer screen moves on, one of them set by a field.
 */
#include "modes/kq/KQNextLayer.h"

#include "engine/scene/FieldSet.h"
#include "modes/case/CaseFlow.h"
#include "modes/kq/KQFlow.h"

void KQNextLayer::DeclareFields(eng::FieldSet& f) {
  FamilyNextLayer::DeclareFields(f);
  f.Add("_plainListLayer", _plainListLayer);
}

std::string KQNextLayer::ResultLayerName() const { return KQFlow::kResult; }

// A case of 3 sections goes to the result, one of 4 to play.
std::string KQNextLayer::PlayOnLayerName() const {
  return CaseFlow::SectionCount() <= 3 ? KQFlow::kResult : KQFlow::kPlay;
}

std::string KQNextLayer::ListLayerName() const { return KQFlow::kList; }

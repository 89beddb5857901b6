#include "modes/kq/KQNextLayer.h"

#include "engine/scene/FieldSet.h"
#include "modes/case/CaseFlow.h"
#include "modes/kq/KQFlow.h"

void KQNextLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_AD", _AD);
  f.Add("useResultImage", useResultImage);
  f.Add("_isScoreLayer", _isScoreLayer);
  f.Add("_isResultLayer", _isResultLayer);
  f.Add("_useIllust", _useIllust);
  f.Add("_plainListLayer", _plainListLayer);
}

std::string KQNextLayer::ResultLayerName() const { return KQFlow::kResult; }

std::string KQNextLayer::PlayOnLayerName() const {
  return CaseFlow::SectionCount() <= 3 ? KQFlow::kResult : KQFlow::kPlay;
}

std::string KQNextLayer::ListLayerName() const { return KQFlow::kList; }

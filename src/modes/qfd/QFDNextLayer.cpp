#include "modes/qfd/QFDNextLayer.h"

#include "engine/scene/FieldSet.h"
#include "modes/qfd/QFDFlow.h"

void QFDNextLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_AD", _AD);
  f.Add("useResultImage", useResultImage);
  f.Add("_isScoreLayer", _isScoreLayer);
  f.Add("_isResultLayer", _isResultLayer);
  f.Add("_useIllust", _useIllust);
}

std::string QFDNextLayer::PlayOnLayerName() const { return QFDFlow::CurrentPlayLayer(); }

std::string QFDNextLayer::ListLayerName() const { return QFDFlow::kListLayer; }

#include "modes/qfd/QFDNextLayer.h"

#include "ads/AdPlacement.h"
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldSet.h"
#include "engine/ui/ScrollRect.h"
#include "modes/case/CaseFlow.h"
#include "modes/qfd/QFDFlow.h"

void QFDNextLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_AD", _AD);
  f.Add("useResultImage", useResultImage);
  f.Add("_isScoreLayer", _isScoreLayer);
  f.Add("_isResultLayer", _isResultLayer);
  f.Add("_useIllust", _useIllust);
}

void QFDNextLayer::Initialize() {
  LayerBase::Initialize();
  GameManager::Instance()->CheckNetwork();
  SetAnswerData();
  RecordSection();
  AdvanceSection();
  AdPlacement::PaceInterstitial();
  if (_textScroll) _textScroll->ScrollToTop();
}

void QFDNextLayer::AdvanceSection() {
  auto* gm = GameManager::Instance();
  _isLastSection = false;
  if (gm->CurrentSection + 1 < CaseFlow::SectionCount()) {
    gm->CurrentSection += 1;
  } else if (_isResultLayer) {
    // The result screen finishes the case.
    _isLastSection = true;
  } else {
    eng::Log("=== STAGE CLEAR===");
    eng::Log(std::to_string(gm->SelectStageNumber));
    gm->SelectStageNumber += 1;
    gm->SelectStageName = std::to_string(gm->SelectStageNumber);
    gm->CurrentSection = 0;
    gm->LevelCompleted(gm->SelectStageNumber - 1);
  }
  gm->SaveLastStage();
  gm->SaveLastSection();
  CaseFlow::SaveGame();
}

std::string QFDNextLayer::NextLayerName() {
  auto* gm = GameManager::Instance();
  if (_isScoreLayer && gm->CurrentSection == 0) return "ScoreLayer";
  if (_isResultLayer && _isLastSection) {
    _isLastSection = false;
    return "ResultLayer";
  }
  if (gm->SelectStageNumber == CaseFlow::CaseCount()) {
    eng::Log("check");
    CaseFlow::ReturnToFirstCase();
    return QFDFlow::kListLayer;
  }
  return QFDFlow::CurrentPlayLayer();
}

std::string QFDNextLayer::ListLayerName() const { return QFDFlow::kListLayer; }

#include "modes/kq/KQNextLayer.h"

#include "ads/AdPlacement.h"
#include "core/GameManager.h"
#include "engine/scene/FieldSet.h"
#include "engine/ui/ScrollRect.h"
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

void KQNextLayer::Initialize() {
  LayerBase::Initialize();
  GameManager::Instance()->CheckNetwork();
  SetAnswerData();
  RecordSection();
  AdvanceSection();
  // The banner stays as the screen before left it.
  AdPlacement::PaceInterstitial();
  if (_textScroll) _textScroll->ScrollToTop();
}

void KQNextLayer::SetAnswerData() { NextLayer::SetAnswerData(); }

void KQNextLayer::AdvanceSection() {
  auto* gm = GameManager::Instance();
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

std::string KQNextLayer::NextLayerName() {
  auto* gm = GameManager::Instance();
  if (_isScoreLayer && gm->CurrentSection == 0) return "ScoreLayer";
  if (_isResultLayer && _isLastSection) {
    _isLastSection = false;
    return KQFlow::kResult;
  }
  if (gm->SelectStageNumber == CaseFlow::CaseCount()) {
    eng::Log("check");
    CaseFlow::ReturnToFirstCase();
    return LastCaseLayerName();
  }
  return PlayOnLayerName();
}

std::string KQNextLayer::PlayOnLayerName() const {
  return CaseFlow::SectionCount() <= 3 ? KQFlow::kResult : KQFlow::kPlay;
}

std::string KQNextLayer::ListLayerName() const { return KQFlow::kList; }

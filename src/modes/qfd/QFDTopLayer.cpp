/*
 * Start resumes from the last completed level and section, and the switch to the screen follows
 * 0.1 s after the tap.
 */
#include "modes/qfd/QFDTopLayer.h"

#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "modes/case/CaseFlow.h"
#include "modes/qfd/QFDFlow.h"

void QFDTopLayer::OnPointerBtnBGM() {
  eng::Log("音楽切り替え処理");
  TopLayer::OnPointerBtnBGM();
}

void QFDTopLayer::OnPointerUpBtnStart() {
  auto* gm = GameManager::Instance();
  // Until LoadDone is set a tap does nothing, not even the click sound.
  if (!gm->LoadDone) return;
  CaseFlow::PlayClick();
  gm->SelectStageNumber = gm->LastCompletedLevel;
  gm->CurrentSection = gm->LastCompletedSection;
  gm->SelectStageName = std::to_string(gm->LastCompletedLevel);
  eng::Log("Data Check");
  LayerManager::Instance()->PreInitialize(QFDFlow::kPlayLayer);
  app().Invoke(&gameObject(), 0.1f, [this, gm] {
    gm->IsRetry = false;
    // In this case no screen is switched, though IsRetry is already cleared.
    if (_isOpening == IsOpening::Playtap && gm->IsFirstOpen) return;
    LayerManager::Instance()->SetLayer(QFDFlow::CurrentPlayLayer());
  });
}

std::string QFDTopLayer::ListLayerName() const { return QFDFlow::kListLayer; }

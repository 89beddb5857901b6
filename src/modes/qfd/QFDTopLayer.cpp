#include "modes/qfd/QFDTopLayer.h"

#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "modes/case/CaseFlow.h"
#include "modes/qfd/QFDFlow.h"

void QFDTopLayer::Awake() {
  auto& o = gameObject();
  o.RegisterMessage("OnPointerBtnList", [this] { OnPointerBtnList(); });
  o.RegisterMessage("OnPointerBtnProfile", [this] { OnPointerBtnProfile(); });
  o.RegisterMessage("OnPointerBtnShare", [this] { OnPointerBtnShare(); });
}

void QFDTopLayer::Create() {
  LayerBase::Create();
  SetPointerUp("btn_start", [this] { OnPointerUpBtnStart(); });
  SetPointerUp("btn_i", [this] { OnPointerBtnI(); });
  SetPointerUp("btn_music", [this] {
    eng::Log("音楽切り替え処理");
    OnPointerBtnBGM();
  });
  SetPointerUp("btn_review", [this] { OnPointerBtnReview(); });
  IsBGM(GameManager::Instance()->LoadSoundSetting());
}

void QFDTopLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  gm->CheckNetwork();
  gm->ShowBanner();
  ShowSoundSprite(gm->IsBGM);
}

void QFDTopLayer::OnPointerUpBtnStart() {
  auto* gm = GameManager::Instance();
  if (!gm->LoadDone) return;
  CaseFlow::PlayClick();
  gm->SelectStageNumber = gm->LastCompletedLevel;
  gm->CurrentSection = gm->LastCompletedSection;
  gm->SelectStageName = std::to_string(gm->LastCompletedLevel);
  eng::Log("Data Check");
  LayerManager::Instance()->PreInitialize(QFDFlow::kPlayLayer);
  app().Invoke(&gameObject(), 0.1f, [this, gm] {
    gm->IsRetry = false;
    if (_isOpening == IsOpening::Playtap && gm->IsFirstOpen) return;
    LayerManager::Instance()->SetLayer(QFDFlow::CurrentPlayLayer());
  });
}

void QFDTopLayer::OnPointerBtnList() {
  if (!GameManager::Instance()->LoadDone) return;
  CaseFlow::PlayClick();
  LayerManager::Instance()->SetLayer(QFDFlow::kListLayer);
}

void QFDTopLayer::OnPointerBtnProfile() {
  if (!GameManager::Instance()->LoadDone) return;
  CaseFlow::PlayClick();
  LayerManager::Instance()->SetLayer("ProfileLayer");
}

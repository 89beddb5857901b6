#include "modes/kq/KQTopLayer.h"

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/OpeningLayer.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "modes/case/CaseFlow.h"
#include "modes/kq/KQFlow.h"
#include "progress/SoundManager.h"

void KQTopLayer::Awake() {
  auto& o = gameObject();
  o.RegisterMessage("OnPointerBtnList", [this] { OnPointerBtnList(); });
  o.RegisterMessage("OnPointerBtnProfile", [this] { OnPointerBtnProfile(); });
  o.RegisterMessage("OnPointerBtnOpening", [this] {
    if (GameManager::Instance()->LoadDone) ShowOpening();
  });
  o.RegisterMessage("OnPointerBtnShare", [this] { OnPointerBtnShare(); });
}

void KQTopLayer::Create() {
  LayerBase::Create();
  SetPointerUp("btn_start", [this] { OnPointerUpBtnStart(); });
  SetPointerUp("btn_i", [this] { OnPointerBtnI(); });
  SetPointerUp("btn_music", [this] { OnPointerBtnBGM(); });
  SetPointerUp("btn_review", [this] { OnPointerBtnReview(); });
  // No saved sound setting is read: the switch takes the run's current state.
  IsBGM(GameManager::Instance()->IsBGM);
}

void KQTopLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  gm->CheckNetwork();
  gm->ShowBanner();
  // The settings dialog may have switched the sound meanwhile.
  ShowSoundSprite(gm->IsBGM);
  if (_isOpening == IsOpening::Startup)
    app().Invoke(&gameObject(), 1.5f, [this] {
      if (GameManager::Instance()->IsFirstOpen && gameObject().activeInHierarchy()) ShowOpening();
    });
}

void KQTopLayer::OnPointerBtnBGM() {
  auto* gm = GameManager::Instance();
  gm->IsBGM = !gm->IsBGM;
  if (auto* sound = SoundManager::Instance()) {
    if (gm->IsBGM) sound->PlayMusic("bgk_music");
    else sound->StopMusic("bgk_music");
  }
  ShowSoundSprite(gm->IsBGM);
}

void KQTopLayer::OnPointerBtnList() {
  if (!GameManager::Instance()->LoadDone) return;
  CaseFlow::PlayClick();
  LayerManager::Instance()->SetLayer(KQFlow::kList);
}

void KQTopLayer::OnPointerUpBtnStart() {
  auto* gm = GameManager::Instance();
  if (!gm->LoadDone) return;
  CaseFlow::PlayClick();
  gm->SelectStageNumber = gm->LastCompletedLevel;
  gm->CurrentSection = gm->LastCompletedSection;
  gm->SelectStageName = std::to_string(gm->LastCompletedLevel);
  eng::Log("Data Check");
  auto seq = app().tweens().Sequence(&gameObject());
  seq->AppendCallback([] { LayerManager::Instance()->PreInitialize(KQFlow::kPlay); });
  seq->AppendInterval(0.1f);
  seq->AppendCallback([this, gm] {
    gm->IsRetry = false;
    if (_isOpening == IsOpening::Playtap && gm->IsFirstOpen) ShowOpening();
    else LayerManager::Instance()->SetLayer(KQFlow::kPlay);
  });
}

void KQTopLayer::ShowOpening() {
  auto* gm = GameManager::Instance();
  eng::Log(std::string("IsFirstOpen : ") + (gm->IsFirstOpen ? "True" : "False"));
  if (gm->IsFirstOpen) {
    gm->IsFirstOpen = false;
    gm->Save();
  }
  eng::GameObject* overlay = gameObject().scene().Instantiate(OpeningLayer, &gameObject());
  if (!overlay) return;
  // The overlay plays the mode its own template sets.
  if (auto* opening = overlay->GetComponent<::OpeningLayer>()) opening->Begin(opening->_isOpening);
}

// The case title: with the effect the picture starts zoomed and dimmed, the title
// plate unfolds with the case name, folds away, and the picture zooms out to
// play; without it the title overlay (or the frontispiece) stands in for it.
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/CasePlaySupport.h"
#include "modes/case/FrontispieceLayer.h"
#include "modes/case/PlayLayer.h"
#include "modes/case/PlayTitleLayer.h"

using eng::GameObject;

void PlayLayer::SetEffectAmount(float amount) {
  _effectAmount = amount;
  if (!_stageImage) return;
  // Dimmed and warm at 1, the picture's own colours at 0; the alpha stays (a
  // picture fading in over the previous one keeps its fade).
  float a = _stageImage->alpha();
  eng::Color full{1, 1, 1, a}, dim{0.42f, 0.36f, 0.30f, a};
  _stageImage->SetColor({eng::Lerp(full.r, dim.r, amount), eng::Lerp(full.g, dim.g, amount),
                         eng::Lerp(full.b, dim.b, amount), a});
}

void PlayLayer::ShowTitle() {
  if (_isEffect) ShowEffectTitle();
  else ShowPlainTitle();
}

void PlayLayer::ShowEffectTitle() {
  if (const StageData* stage = currentStage(); stage && _titleText) _titleText->SetText(stage->StageName);
  SetEffectAmount(1);
  if (GameObject* block = _touchBlock ? _touchBlock.get() : gameObject().Find("TouchBlock")) block->SetActive(true);
  bool fromTop = LayerManager::Instance()->PrevLayerName() == "TopLayer";
  if (!fromTop && currentSectionData.SectionID != 1) {
    ShowShortTitle();
    return;
  }
  CasePlaySupport::PlayTitlePlate(*this, _titlePlate, _stageText, _titleText,
                                  [this, visit = _visit] { FinishTitle(0.5f, visit); });
}

// A case entered at a later section: the plate shows for a moment, then play.
void PlayLayer::ShowShortTitle() {
  CasePlaySupport::ShowShortTitlePlate(*this, _titlePlate, _stageText, _titleText,
                                       [this, visit = _visit] { FinishTitle(0.01f, visit); });
}

void PlayLayer::FinishTitle(float duration, int32_t visit) {
  // The player may have left through the header meanwhile.
  if (visit != _visit || !IsCurrentLayer()) return;
  if (_stageImageObj) eng::DOScale(*_stageImageObj, eng::Vec3{1, 1, 1}, duration);
  app().tweens().Value(&gameObject(), 1, 0, duration, [this](float v) { SetEffectAmount(v); });
  auto* ui = UIManager::Instance();
  ui->IsHeader(true);
  if (GameObject* over = ui->overFade()) {
    over->SetActive(true);
    eng::DOFadeObject(*over, 0.8f, duration >= 0.5f ? 0.3f : duration);
  }
  ShowQuestion();
}

GameObject* PlayLayer::OverUI() const {
  GameObject* canvas = _canvas ? _canvas : gameObject().parent() ? gameObject().parent()->parent() : nullptr;
  GameObject* over = canvas ? canvas->Find("OverUI") : nullptr;
  if (!over) eng::LogWarning("PlayLayer: no \"OverUI\" beside the layers for the title overlays");
  return over;
}

FrontispieceLayer* PlayLayer::CreateFrontispiece() {
  GameObject* parent = OverUI();
  GameObject* overlay = parent ? gameObject().scene().Instantiate(_frontispieceLayer, parent) : nullptr;
  auto* frontispiece = overlay ? overlay->GetComponent<FrontispieceLayer>() : nullptr;
  if (!frontispiece) eng::LogWarning("PlayLayer: the frontispiece \"" + _frontispieceLayer + "\" could not be shown");
  return frontispiece;
}

// One frontispiece per case: the first listed picture for its number.
bool PlayLayer::ShowFrontispiece() {
  int32_t caseNumber = GameManager::Instance()->SelectStageNumber + 1;
  for (size_t k = 0; k < _frontispieceNum.size(); ++k) {
    if (_frontispieceNum[k] != caseNumber) continue;
    FrontispieceLayer* frontispiece = CreateFrontispiece();
    if (frontispiece) frontispiece->SetImage(int32_t(k));
    return frontispiece != nullptr;
  }
  return false;
}

void PlayLayer::ShowPlainTitle() {
  auto* gm = GameManager::Instance();
  if (_stageText) _stageText->gameObject().SetActive(false);
  if (_stageImageObj) _stageImageObj->rect().SetLocalScale({1, 1, 1});
  SetEffectAmount(0);
  // The list hid the header for the zoom; nothing else brings it back on this path.
  UIManager::Instance()->IsHeader(true);
  // The frontispiece runs the question when it closes.
  if (_isFrontispiece && ShowFrontispiece() && !_isTitle) return;
  if (!_isTitle) {
    ShowQuestion();
    return;
  }
  GameObject* parent = OverUI();
  GameObject* overlay = parent ? gameObject().scene().Instantiate(_playTitleLayer, parent) : nullptr;
  auto* title = overlay ? overlay->GetComponent<PlayTitleLayer>() : nullptr;
  if (!title) {
    eng::LogWarning("PlayLayer: the case title \"" + _playTitleLayer + "\" could not be shown; showing the question");
    ShowQuestion();
    return;
  }
  const StageData* stage = currentStage();
  title->SetText(gm->SelectStageNumber + 1, stage ? stage->StageName : std::string());
}

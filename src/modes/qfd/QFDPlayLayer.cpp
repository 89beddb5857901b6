/*
 * Adapts the shared play screen to the evidence board through its overridable steps: which fields
 * it declares, how dots are placed, how the question opens and which layers a result leads to.
 * Create must run first, since it finds the count text that Initialize fills on each entry. A
 * separate TouchManager feeds a log during play and has no part in judging.
 */
#include "modes/qfd/QFDPlayLayer.h"

#include <sstream>

#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"
#include "modes/qfd/QFDFlow.h"

// These empty overrides keep the fields out of this screen's field set.
void QFDPlayLayer::DeclareComparisonField(eng::FieldSet&) {}
void QFDPlayLayer::DeclareAnswerPatternField(eng::FieldSet&) {}
void QFDPlayLayer::DeclareProgressSpriteFields(eng::FieldSet&) {}
void QFDPlayLayer::DeclareFrontispieceField(eng::FieldSet& f) { f.Add("_frontispieceNum", _frontispieceNum); }

void QFDPlayLayer::Create() {
  CreatePlayScreen();
  _qfdClearText = FindChildComponent<eng::Text>("stage_clear/clear_text");
  eng::Scene& scene = gameObject().scene();
  _btnBack = scene.Find("btn_back");
  _btnHint = scene.Find("btn_hint");
  _btnQuestion = scene.Find("btn_question");
  _btnSetting = scene.Find("btn_config");
  if (eng::GameObject* picture = gameObject().Find("StageImage")) {
    // Keeps the picture's anchored position as the scene gives it, with z 0.
    eng::Vec2 p = picture->rect().anchoredPosition();
    _addPosition = {p.x, p.y, 0};
  }
}

void QFDPlayLayer::Initialize() {
  auto* gm = GameManager::Instance();
  if (gm->IsRetry || gm->IsNext) eng::Log(LayerManager::Instance()->PrevLayerName());
  PlayLayer::Initialize();
  if (_qfdClearText) _qfdClearText->SetText(QFDFlow::ClearCountText());
}

bool QFDPlayLayer::IsListEntry(const std::string& prevLayer) const { return QFDFlow::IsCaseStart(prevLayer); }

// Dots of a case stay where the scene puts them; one hidden for a shorter case
// is shown again, so a longer case after it keeps all of its dots.
void QFDPlayLayer::PlaceProgressDot(eng::GameObject& dot, int32_t, int32_t) { dot.SetActive(true); }

bool QFDPlayLayer::ShowFrontispiece() {
  // SelectStageNumber counts from 0 and the field from 1: a field of 3 matches the case at index
  // 2, and the default 0 matches no case index.
  if (GameManager::Instance()->SelectStageNumber + 1 != _frontispieceNum) return false;
  return CreateFrontispiece() != nullptr;
}

// The question dialog always opens; a due review prompt opens over it.
void QFDPlayLayer::OpenQuestionDialog() {
  eng::Log("=== show Question === ");
  OpenQuestionWithReviewOver("QFDPlayLayer");
}

// The layer is set first, then the answer mark is hidden on this screen if it has one.
void QFDPlayLayer::ShowClearLayer() {
  LayerManager::Instance()->SetLayer(QFDFlow::kClearLayer);
  if (eng::GameObject* icon = gameObject().Find("AnswerIcon")) icon->SetActive(false);
}

void QFDPlayLayer::ShowMissLayer() {
  LayerManager::Instance()->SetLayer(QFDFlow::kMissLayer);
  if (eng::GameObject* icon = gameObject().Find("AnswerIcon")) icon->SetActive(false);
}

void QFDPlayLayer::OnPointerClickBtnBack() {
  CaseFlow::PlayClick();
  GameManager::Instance()->isPlaying = false;
  CaseFlow::ChangeLayer(QFDFlow::kListLayer, true);
}

void QFDPlayLayer::Update() {
  PlayLayer::Update();
  // Touches made while a dialog or title has play switched off are not logged.
  if (GameManager::Instance()->isPlaying) LogTouch();
}

// The inner area is given in picture units, from (45, 275) and 660 by 880 in size, and scaled to
// screen pixels. With a screen 1500 wide and a picture 750 wide, k is 2, so x from 90 to 1410 and
// y from 550 to 2310 are inside, edges included. A picture without a width reports nothing as
// outside.
bool QFDPlayLayer::IsOutsidePicture(eng::Vec2 screen, float screenWidth, float pictureWidth) {
  if (pictureWidth <= 0) return false;
  float k = screenWidth / pictureWidth;
  float left = 45 * k, bottom = 275 * k;
  return screen.x < left || screen.x > left + 660 * k || screen.y < bottom || screen.y > bottom + 880 * k;
}

// Only a log: where each touch of play went.
void QFDPlayLayer::LogTouch() {
  // The touch state is refreshed before the flag is read; otherwise the log would be about the
  // previous update.
  _logTouch.update();
  if (!_logTouch._touch_flag) return;
  switch (_logTouch._touch_phase) {
    case TouchManager::TouchPhase::Began: eng::Log("$$$ Began"); break;
    case TouchManager::TouchPhase::Moved: eng::Log("$$$ Moved"); break;
    case TouchManager::TouchPhase::Ended: {
      eng::Vec2 p = _logTouch._touch_position;
      eng::Log("$$$ Ended");
      eng::Log("$$$ x = " + std::to_string(p.x));
      eng::Log("$$$ y = " + std::to_string(p.y));
      eng::Canvas* canvas = eng::Input::FindCanvas(gameObject().scene());
      eng::GameObject* picture = gameObject().Find("StageImage");
      // Only the end of a touch is tested, and without a canvas or picture there is no scale to
      // test it with.
      if (canvas && picture && IsOutsidePicture(p, canvas->screenSize().x, picture->rect().Size().x))
        eng::Log(kOutsideLine);
      break;
    }
    default: break;
  }
}

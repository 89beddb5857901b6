#include "modes/mojiire/MojiireLayer.h"

#include "content/PicturePath.h"
#include "content/StageData.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "modes/case/CaseFlow.h"

float MojiireLayer::DotX(int32_t sections, int32_t index) {
  return float(sections - 1) * -63.0f + float(index) * 125.0f;
}

void MojiireLayer::DeclareAnswerPatternField(eng::FieldSet&) {}
void MojiireLayer::DeclareComparisonField(eng::FieldSet&) {}
void MojiireLayer::DeclareFrontispieceField(eng::FieldSet&) {}
// The dots always wear image/progress_off and image/progress_on.
void MojiireLayer::DeclareProgressSpriteFields(eng::FieldSet&) {}

void MojiireLayer::Awake() {
  // The fill input is this screen's reason to be: on whatever the scene sets.
  _isMojiire = true;
  PlayLayer::Awake();
}

void MojiireLayer::Create() { CreatePlayScreen(); }

void MojiireLayer::Initialize() {
  _entry += 1;
  _questionDue = false;
  _questionStepDone = false;
  PlayLayer::Initialize();
  if (!currentSection() || GameManager::Instance()->SelectStageNumber > 0) return;
  app().Invoke(&gameObject(), kFirstQuestionDelay, [this, entry = _entry] { OpenFirstCaseQuestion(entry); });
}

// The picture is loaded and measured as on the case play screen, so a section
// without an answer word is judged in picture pixels like any tap section.
void MojiireLayer::SetStageImage() {
  PlayLayer::SetStageImage();
  GameManager::Instance()->isPlaying = true;
}

void MojiireLayer::PlaceProgressDot(eng::GameObject& dot, int32_t sections, int32_t index) {
  dot.SetActive(true);
  dot.rect().SetLocalPosition({DotX(sections, index), 0});
}

std::string MojiireLayer::MojiSummaryPicture() const {
  StageData* stage = CaseFlow::SelectedStage("MojiireLayer");
  // A case drawn section by section shows the section's own picture.
  if (stage && stage->Illust && !stage->Illust->empty()) return PicturePath(PictureKind::Stage, *stage->Illust);
  const Section* section = currentSection();
  return section ? PicturePath(PictureKind::Stage, section->Illust) : std::string();
}

void MojiireLayer::CheckMojiire() {
  GameManager::Instance()->isPlaying = true;
  PlayLayer::CheckMojiire();
}

// The question step prepares the panel and opens no dialog. The title overlay
// turned the dimmer on for the question dialog that follows it on the case
// play screen; here nothing follows, so the dimmer goes with the overlay.
void MojiireLayer::ShowQuestion() {
  eng::Log("=== show Question === ");
  auto* gm = GameManager::Instance();
  _questionStepDone = true;
  CheckMojiire();
  if (eng::GameObject* block = gameObject().Find("TouchBlock")) block->SetActive(false);
  SetDebugMode(gm->SelectStageNumber, gm->CurrentSection);
  if (_questionDue) {
    _questionDue = false;
    OpenQuestion();
    return;
  }
  auto* ui = UIManager::Instance();
  eng::GameObject* over = ui->overFade();
  if (over && over->activeSelf() && ui->ShownDialogs().empty()) CaseFlow::FadeOutDimmer(gameObject(), 0.3f);
}

// The case title is still showing when the question is due: opened now, the
// question would cover the title and the title's hand-over would prepare the
// panel again under it. It opens when the title hands over instead.
void MojiireLayer::OpenFirstCaseQuestion(int32_t entry) {
  if (entry != _entry || !IsShownLayer()) return;
  if (!_questionStepDone) {
    _questionDue = true;
    return;
  }
  OpenQuestion();
}

void MojiireLayer::OpenQuestion() {
  auto* gm = GameManager::Instance();
  if (!gm->isPlaying) return;
  gm->isPlaying = false;
  UIManager::Instance()->ShowDialog("QuestionDialog");
}

bool MojiireLayer::IsShownLayer() const {
  auto* layers = LayerManager::Instance();
  return layers && layers->LayerNanme() == gameObject().name() && gameObject().activeInHierarchy();
}

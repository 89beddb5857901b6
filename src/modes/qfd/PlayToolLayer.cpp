/*
 * Runs the tool view from entry to the point where the cards take over. Create looks up the scene
 * objects and wires the taps once; Initialize runs on each entry, refills the cards from the
 * selected case and then goes through the title or straight to the question. The title ends in a
 * delayed callback, which _visit ties to the entry that started it. Update only times the pointing
 * hand, whose movement loops from Create on and is shown or hidden through its alpha.
 */
#include "modes/qfd/PlayToolLayer.h"

#include "content/EditorSettingData.h"
#include "content/PicturePath.h"
#include "content/StageData.h"
#include "core/GameManager.h"
#include "core/InfomationDialog.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/CasePlaySupport.h"
#include "modes/case/ReviewDialog.h"
#include "modes/qfd/Evidence.h"
#include "modes/qfd/QFDFlow.h"
#include "modes/qfd/Susoect.h"

using eng::GameObject;

namespace {
// Accepts null, so a scene that lacks one of the title parts needs no check at each call.
void Show(eng::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
std::string CardPath(const char* row, int number) { return std::string(row) + "/" + std::to_string(number); }
}  // namespace

void PlayToolLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_isEffect", _isEffect);
  f.Add("_touchBlock", _touchBlock);
  f.Add("_waiteTime", _waiteTime);
  f.AddCustom("_quenfoldData", [this](const nlohmann::json& v) { return QuenfoldData::ReadList(v, _quenfoldData); });
}

void PlayToolLayer::Create() {
  LayerBase::Create();
  eng::Log("### PlayTool Layer");
  auto* gm = GameManager::Instance();
  gm->IsRetry = false;
  gm->IsNext = false;
  if (_touchBlock) _touchBlock.get()->SetActive(false);
  _cover = FindChild("Cover");
  _titlePlate = FindChildComponent<eng::Image>("Title");
  _titleText = FindChildComponent<eng::Text>("Title/txt_title");
  _stageText = FindChildComponent<eng::Text>("StageText");
  _clearText = FindChildComponent<eng::Text>("stage_clear/clear_text");
  _btnBack = gameObject().scene().Find("btn_back");
  _btnHint = gameObject().scene().Find("btn_hint");
  _btnQuestion = gameObject().scene().Find("btn_question");
  _btnSetting = gameObject().scene().Find("btn_config");
  SetPointerClick("btn_back", [this] { OnPointerClickBtnBack(); });
  SetPointerClick("btn_hint", [this] { OnPointerClickHint(); });
  SetPointerClick("btn_question", [this] { OnPointerClickQuestion(); });
  gameObject().RegisterMessage("OnPointerClickBtnQ", [this] { OnPointerClickQuestion(); });  // the header's 「?」
  SetPointerClick("btn_setting", [this] { OnPointerBtnConfig(); });
  // n is captured by value, so each card keeps its own number after the loop has moved on.
  for (int n = 1; n <= kCards; ++n) SetPointerClick(CardPath("Suspect", n), [this, n] { OnPointerClickSuspect(n); });
  _help1 = FindChild("help_1");
  // Read before the loop starts, because every round puts the hand back here.
  if (_help1) _help1Home = _help1->rect().LocalPosition();
  StartHintLoop();
}

// The hand moves from its place towards the suspects, again and again.
void PlayToolLayer::StartHintLoop() {
  if (!_help1) return;
  auto seq = app().tweens().Sequence(_help1);
  seq->AppendCallback([this] { _help1->rect().SetLocalPosition(_help1Home); });
  seq->Append(eng::DOLocalMove(*_help1, {221, 70}, 1.5f));
  // A loop count of -1 repeats without end; the hand keeps moving while it is transparent.
  seq->SetLoops(-1);
}

void PlayToolLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  // A new number for each entry makes title callbacks of earlier entries recognisable as stale in
  // FinishTitle.
  _visit += 1;
  HideHint();
  gm->CheckNetwork();
  gm->HideRectangle();
  gm->HideTrapRectangle();
  gm->ReviewCount += 1;
  if (gm->HasLevelSaveData(gm->SelectStageNumber)) gm->GetPlayData();
  const Section* section = CaseFlow::CurrentSectionData("PlayToolLayer");
  // Kept as a copy, with an empty Section when there is none, so ShowTitle can read SectionID
  // without a null check.
  currentSectionData = section ? *section : Section{};
  SetStageImage();
  ResetCover();
  if (_clearText) _clearText->SetText(QFDFlow::ClearCountText());

  const std::string& prev = LayerManager::Instance()->PrevLayerName();
  // Reached from the answer or retry screen the question comes at once: the
  // title belongs to the start of a case.
  if (_isEffect && QFDFlow::IsCaseStart(prev)) ShowTitle();
  else ShowQuestion();
  gm->IsRetry = false;
  gm->IsNext = false;
  UIManager::Instance()->CallbackBtnBack([this] { OnPointerClickBtnBack(); });
}

// Card n shows the answer picture of section n, stored at index n - 1. A case of three sections
// fills cards 1 to 3 and hides card 4 with a warning.
void PlayToolLayer::SetStageImage() {
  StageData* stage = CaseFlow::SelectedStage("PlayToolLayer");
  for (int n = 1; n <= kCards; ++n) {
    Evidence* card = EvidenceCard(n);
    if (card) card->ResetPosition();
    // A card object without an Evidence component still gets its picture, found by path.
    auto* image = card ? card->gameObject().GetComponent<eng::Image>() : FindChildComponent<eng::Image>(CardPath("Evidence", n));
    if (!image) continue;
    if (!stage || stage->Section.size() < size_t(n)) {
      eng::LogWarning("PlayToolLayer: the case has no section " + std::to_string(n) + " for evidence card " + std::to_string(n));
      image->gameObject().SetActive(false);
      continue;
    }
    // The card may have been hidden for a shorter case before this one.
    image->gameObject().SetActive(true);
    image->SetSprite(PicturePath(PictureKind::Answer, stage->Section[size_t(n - 1)].AnswerImage));
  }
  FillSuspects();
}

// Each suspect card shows the suspect of its number; a case without suspects
// leaves the cards hidden (nothing could be judged on them).
void PlayToolLayer::FillSuspects() {
  StageData* stage = CaseFlow::SelectedStage("PlayToolLayer");
  // Suspects are matched by StageId and not by the case's place in the list, so reordering the
  // cases does not mix them up.
  const QuenfoldData* data = stage ? QuenfoldData::Find(_quenfoldData, stage->StageId) : nullptr;
  if (!data && stage) eng::LogWarning("PlayToolLayer: no suspects for case " + std::to_string(stage->StageId));
  for (int n = 1; n <= kCards; ++n) {
    Susoect* card = SuspectCard(n);
    if (!card) continue;
    const QuenfoldSection* suspect = data ? data->Suspect(n) : nullptr;
    // Clearing matters as well as hiding: a card that kept the suspect of the previous case could
    // still answer a tap or be judged.
    if (suspect) card->SetSuspectData(*suspect);
    else card->ClearSuspectData();
    card->gameObject().SetActive(suspect != nullptr);
  }
}

// Puts the title parts back to their state before any title ran: hidden and at scale 1. The cover
// stays active, but its image is transparent and disabled. The case number counts from 1, so
// selected index 0 reads "CASE 1".
void PlayToolLayer::ResetCover() {
  if (_cover) {
    _cover->SetActive(true);
    if (auto* image = _cover->GetComponent<eng::Image>()) {
      image->SetColor({0, 0, 0, 0});
      image->SetEnabled(false);
    }
  }
  Show(_titlePlate, false);
  Show(_titleText, false);
  Show(_stageText, false);
  if (_stageText) {
    _stageText->rectTransform().SetLocalScale({1, 1, 1});
    _stageText->SetText("CASE " + std::to_string(CaseFlow::SelectedIndex() + 1));
  }
  if (_titlePlate) _titlePlate->rectTransform().SetLocalScale({1, 1, 1});
}

// The full title plays when coming from the top screen, or from elsewhere when the section is the
// first. Entering a case from the list at section 3, say, gets the short one. The touch block
// raised here stays up until ShowQuestion lowers it.
void PlayToolLayer::ShowTitle() {
  if (StageData* stage = CaseFlow::SelectedStage("PlayToolLayer"); stage && _titleText) _titleText->SetText(stage->StageName);
  if (_touchBlock) _touchBlock.get()->SetActive(true);
  bool fromTop = LayerManager::Instance()->PrevLayerName() == QFDFlow::kTopLayer;
  if (!fromTop && currentSectionData.SectionID != 1) {
    ShowShortTitle();
    return;
  }
  // The visit number is captured by value; reading _visit when the callback runs would always
  // match and defeat the check in FinishTitle.
  CasePlaySupport::PlayTitlePlate(*this, _titlePlate, _stageText, _titleText,
                                  [this, visit = _visit] { FinishTitle(0.3f, visit); });
}

void PlayToolLayer::ShowShortTitle() {
  CasePlaySupport::ShowShortTitlePlate(*this, _titlePlate, _stageText, _titleText,
                                       [this, visit = _visit] { FinishTitle(0.01f, visit); });
}

void PlayToolLayer::FinishTitle(float dimmerTime, int32_t visit) {
  // Left through the header meanwhile.
  if (visit != _visit || !IsCurrentLayer()) return;
  auto* ui = UIManager::Instance();
  ui->IsHeader(true);
  if (GameObject* over = ui->overFade()) {
    over->SetActive(true);
    eng::DOFadeObject(*over, 0.8f, dimmerTime);
  }
  ShowQuestion();
}

// Play is off while the question is up, so suspect taps open nothing. The touch block goes last,
// once the dialogs have been requested.
void PlayToolLayer::ShowQuestion() {
  eng::Log("=== show Question === ");
  auto* gm = GameManager::Instance();
  auto* ui = UIManager::Instance();
  gm->isPlaying = false;
  ui->DialogDispTime = 0.5f;
  if (GameObject* over = ui->overFade()) over->SetActive(true);
  ui->ShowDialog("QuestionDialog");
  _reviewCount += 1;
  // _reviewCount counts the questions shown by this layer since the prompt was last due. It
  // restarts even when the scene has no ReviewDialog, so the warning comes once per round and not
  // at every question.
  if (CasePlaySupport::ReviewPromptDue(_reviewCount, gm->IsReviewDone)) {
    if (auto* review = dynamic_cast<ReviewDialog*>(ui->GetDialog("ReviewDialog"))) {
      review->SetDefaultEvent(EditorSettingData::Get().REVIEW_DEFAULT_TEXT, false);
      ui->ShowDialog("ReviewDialog");
    } else {
      eng::LogWarning("PlayToolLayer: the scene has no ReviewDialog for the review prompt");
    }
    _reviewCount = 0;
  }
  if (_touchBlock) _touchBlock.get()->SetActive(false);
}

void PlayToolLayer::OnPointerClickBtnBack() {
  CaseFlow::PlayClick();
  GameManager::Instance()->isPlaying = false;
  CaseFlow::ChangeLayer(QFDFlow::kListLayer, true);
}

void PlayToolLayer::OnPointerClickHint() { CasePlaySupport::OpenPlayDialog("HintDialog", false); }

void PlayToolLayer::OnPointerClickQuestion() { CasePlaySupport::OpenPlayDialog("QuestionDialog", false); }

void PlayToolLayer::OnPointerBtnConfig() { CasePlaySupport::OpenPlayDialog("ConfigDialog", true); }

// The click sounds even when the tap is refused. Clearing isPlaying before the dialog opens makes
// a second tap do nothing. The text is the name, a blank line and then the information.
void PlayToolLayer::OnPointerClickSuspect(int number) {
  CaseFlow::PlayClick();
  auto* gm = GameManager::Instance();
  Susoect* card = SuspectCard(number);
  if (!gm->isPlaying || !card || !card->Data()) return;
  gm->isPlaying = false;
  auto* ui = UIManager::Instance();
  ui->DialogDispTime = 0.5f;
  ui->ShowDialog("InfomationDialog");
  if (auto* dialog = dynamic_cast<InfomationDialog*>(ui->GetDialog("InfomationDialog")))
    dialog->SetText(card->Data()->SuspectName + "\n\n" + card->Data()->Information);
}

// A press anywhere hides the hand and starts the wait again.
void PlayToolLayer::Update() {
  if (!IsCurrentLayer()) return;
  if (app().input().GetMouseButtonDown()) {
    HideHint();
    return;
  }
  // The hand is already shown or fading in, so the time stands still until a press resets it
  // through HideHint.
  if (_isTutorial) return;
  _countTime += app().clock().deltaTime();
  // The wait has to be exceeded: with _waiteTime 5, a total of exactly 5 s still shows nothing.
  if (_countTime <= _waiteTime) return;
  _isTutorial = true;
  if (auto* image = _help1 ? _help1->GetComponent<eng::Image>() : nullptr) _hintFade = eng::DOFade(*image, 1, kHintFadeIn);
}

void PlayToolLayer::HideHint() {
  // The fade is killed before the alpha is set; a running fade would raise it again on its next
  // step.
  if (_hintFade) _hintFade->Kill();
  _hintFade.reset();
  if (auto* image = _help1 ? _help1->GetComponent<eng::Image>() : nullptr) image->SetAlpha(0);
  _isTutorial = false;
  _countTime = 0;
}

Evidence* PlayToolLayer::EvidenceCard(int number) const {
  GameObject* o = gameObject().Find(CardPath("Evidence", number));
  return o ? o->GetComponent<Evidence>() : nullptr;
}

Susoect* PlayToolLayer::SuspectCard(int number) const {
  GameObject* o = gameObject().Find(CardPath("Suspect", number));
  return o ? o->GetComponent<Susoect>() : nullptr;
}

// The layer manager knows layers by name, so the game object has to carry its layer's name for
// this to hold. While it is false, Update does no timing and a late title callback is dropped.
bool PlayToolLayer::IsCurrentLayer() const {
  auto* layers = LayerManager::Instance();
  return layers && layers->LayerNanme() == gameObject().name() && gameObject().activeInHierarchy();
}

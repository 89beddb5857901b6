/*
 * Runs one quiz question: the text is typed out, the choices pop in, and a tap is judged and leads
 * to the clear or miss screen. Create looks up the elements and binds the buttons; Initialize
 * begins a visit and starts the question, after the tutorial if that is still due. The shared
 * isPlaying flag keeps a second tap from being judged, and the _visit number, captured by delayed
 * callbacks, makes those of an earlier visit do nothing.
 */
#include "modes/quiz/QuizPlayLayer.h"

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/ExUtils.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/ModelManager.h"
#include "core/TutorialDialog.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/ReviewDialog.h"

using eng::GameObject;

namespace {
constexpr eng::Color kDebugMark{1, 0, 0, 1};
constexpr const char* kDotOff = "image/progress_off";
constexpr const char* kDotOn = "image/progress_on";

std::string ChoicePath(int32_t num) { return "choice/choice" + std::to_string(num); }
}  // namespace

// Centres the row on x = 0 with 30 between dots: four sections give -45, -15, 15 and 45.
float QuizPlayLayer::DotX(int32_t sections, int32_t index) {
  return float(sections - 1) * -15.0f + float(index) * 30.0f;
}

// The format's arguments are, in order, cleared, all, the one-based section, the section count and
// a countdown. With 4 sections the countdown is 4 for sectionId 1 and 1 for sectionId 4.
std::string QuizPlayLayer::CounterText(const std::string& format, int32_t cleared, int32_t all, int32_t sectionIndex,
                                       int32_t sections, int32_t sectionId) {
  return ExUtils::Format(format, {std::to_string(cleared), std::to_string(all), std::to_string(sectionIndex + 1),
                                  std::to_string(sections), std::to_string(sections + 1 - sectionId)});
}

// Gives the byte index just past the UTF-8 character at index by stepping over continuation bytes
// (10xxxxxx). For "あb", 3 bytes and 1, successive calls give 3 and then 4. It advances at least
// one byte until the end, so the loop in Novel finishes.
size_t QuizPlayLayer::NextCharacterEnd(const std::string& utf8, size_t index) {
  if (index >= utf8.size()) return utf8.size();
  ++index;
  while (index < utf8.size() && (static_cast<unsigned char>(utf8[index]) & 0xC0) == 0x80) ++index;
  return index;
}

void QuizPlayLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  // The quoted names are the keys the scene data uses, so their spelling has to match it exactly.
  f.Add("_progresOffColor", _progresOffColor);
  f.Add("_progresOnColor", _progresOnColor);
  f.Add("_progressList", _progressList);
  f.Add("_touchBlock", _touchBlock);
  f.Add("_headerText", _headerText);
  f.Add("novelSpeed", novelSpeed);
  f.Add("text", _textRef);
}

void QuizPlayLayer::Awake() {
  GameObject& o = gameObject();
  o.RegisterMessage("ShowQuestion", [this] { ShowQuestion(); });
  o.RegisterMessage("ShowClearLayer", [this] { ShowClearLayer(); });
  o.RegisterMessage("ShowMissLayer", [this] { ShowMissLayer(); });
}

void QuizPlayLayer::Create() {
  LayerBase::Create();
  auto* gm = GameManager::Instance();
  gm->IsRetry = false;
  gm->IsNext = false;
  gm->isPlaying = true;
  _touchManager = TouchManager(false, eng::Vec2{0, 0}, TouchManager::TouchPhase::Began);
  isDebugMode = gm->isDebugMode;
  if (GameObject* block = _touchBlock ? _touchBlock.get() : gameObject().Find("TouchBlock")) block->SetActive(false);
  LookUpChildren();
  BindButtons();
}

void QuizPlayLayer::LookUpChildren() {
  for (int32_t num = 1; num <= kChoiceCount; ++num) {
    size_t i = size_t(num - 1);
    _choices[i] = FindChild(ChoicePath(num));
    _choiceTexts[i] = FindChildComponent<eng::Text>(ChoicePath(num) + "/Text");
    // The scene's own colour is kept so that SetDebugMode can take the red mark off again.
    if (_choiceTexts[i]) _choiceColors[i] = _choiceTexts[i]->color();
  }
  _clearText = FindChildComponent<eng::Text>("stage_clear/clear_text");
  _questionText = FindChildComponent<eng::Text>("question/questionText");
  // A scene-set element takes the typed text in place of question/questionText. If neither gives a
  // Text, typing still runs its course unseen and the choices follow.
  _text = _textRef ? _textRef.get()->GetComponent<eng::Text>() : _questionText;
  if (!_text) eng::LogWarning("QuizPlayLayer: no text element to type the question into");
  if (GameObject* label = gameObject().Find("txt_case")) _caseLabel = label->GetComponent<eng::Text>();
  // A list set in the scene wins. Otherwise the children of Progress are taken in their order,
  // which matters because a dot's position in the list is its section index.
  if (_progressList.empty())
    if (GameObject* row = gameObject().Find("Progress"))
      for (auto& dot : row->children()) _progressList.push_back({dot->Path(), dot.get()});
}

void QuizPlayLayer::BindButtons() {
  SetPointerClick("btn_back", [this] { OnPointerClickBtnBack(); });
  SetPointerClick("btn_hint", [this] { OnPointerClickHint(); });
  SetPointerClick("btn_question", [this] { OnPointerClickQuestion(); });
  gameObject().RegisterMessage("OnPointerClickBtnQ", [this] { OnPointerClickQuestion(); });  // the header's 「?」
  SetPointerClick("btn_setting", [this] { OnPointerBtnConfig(); });
  // One more than the scene holds: a layout may carry a fifth choice.
  for (int32_t num = 1; num <= kChoiceCount + 1; ++num)
    SetPointerClick(ChoicePath(num), [this, num] { OnPointerBtnChoice(num); });
}

void QuizPlayLayer::Initialize() {
  LayerBase::Initialize();
  // Has to come before the callbacks below capture _visit; set up earlier, they would belong to
  // the visit that ends here.
  EndVisit();
  auto* gm = GameManager::Instance();
  auto* ui = UIManager::Instance();
  // Removes what the previous question left on screen, its text and its popped-in choices.
  SetTyped("");
  SetChoiceScales(0);
  gm->isPlaying = true;
  gm->CheckNetwork();
  if (GameObject* over = ui->overFade()) {
    eng::SetObjectAlpha(*over, 0);
    over->SetActive(true);
  }
  gm->HideRectangle();
  gm->HideTrapRectangle();
  gm->ReviewCount += 1;
  // No title sequence brings the header in here, and its back button is the
  // way to the case list. A cross-fade that entered without the header (the
  // retry) hides it once this entry is over: the header comes in a frame later.
  app().Invoke(&gameObject(), 0, [this, visit = _visit] {
    if (visit == _visit) UIManager::Instance()->IsHeader(true);
  });
  ui->CallbackBtnBack([this] { OnPointerClickBtnBack(); });
  if (!SelectSection()) return;  // nothing to play: the way back stays open
  if (gm->HasLevelSaveData(gm->SelectStageNumber)) gm->GetPlayData();

  // The tutorial is offered only on section index 0, and only until IsTutorialPlayed is set.
  if (gm->CurrentSection != 0 || gm->IsTutorialPlayed) {
    SetQuestion();
  } else if (auto* tutorial = dynamic_cast<TutorialDialog*>(ui->GetDialog("TutorialDialog"))) {
    tutorial->callback = [this, visit = _visit] {
      // The flag is set even if the player has left meanwhile; the question starts only if the
      // visit is still the same.
      GameManager::Instance()->IsTutorialPlayed = true;
      if (visit == _visit) SetQuestion();
    };
    ui->ShowDialog("TutorialDialog");
  } else {
    eng::LogWarning("QuizPlayLayer: the scene has no TutorialDialog; the question starts at once");
    SetQuestion();
  }

  int32_t sections = CaseFlow::SectionCount();
  eng::Log("StageCount " + std::to_string(sections));
  ShowProgress(sections);
  ShowCounter(sections);
  if (_caseLabel)
    if (StageData* stage = CaseFlow::SelectedStage("QuizPlayLayer"))
      _caseLabel->SetText("CASE " + std::to_string(gm->SelectStageNumber + 1) + "  " + stage->StageName);

  if (auto* m = ModelManager::Instance()) {
    m->AddGestureCallback(ModelManager::FlickDirection::Right, [this] { FlickRightCallback(); });
    m->AddGestureCallback(ModelManager::FlickDirection::Left, [this] { FlickLeftCallback(); });
  }
  if (gm->IsRetry || gm->IsNext) {
    eng::Log(LayerManager::Instance()->PrevLayerName());
    // One case skips ShowQuestion, and with it the review count and debug mark: IsNext without
    // IsRetry on section index 0. The question itself has already been started by SetQuestion or
    // waits for the tutorial.
    if (gm->IsRetry || gm->CurrentSection != 0) {
      ShowQuestion();
      gm->isPlaying = true;
    }
    gm->IsRetry = false;
    gm->IsNext = false;
  } else {
    ShowQuestion();
  }
}

bool QuizPlayLayer::SelectSection() {
  // On failure currentSectionData still holds the earlier section, so this flag is what keeps
  // CheckAnswer and SetDebugMode from using it.
  _hasSection = false;
  const Section* section = CaseFlow::CurrentSectionData("QuizPlayLayer");
  if (!section) return false;
  currentSectionData = *section;
  _hasSection = true;
  return true;
}

void QuizPlayLayer::ShowProgress(int32_t sections) {
  int32_t current = GameManager::Instance()->CurrentSection;
  for (size_t i = 0; i < _progressList.size(); ++i) {
    GameObject* dot = _progressList[i].get();
    if (!dot) continue;
    int32_t index = int32_t(i);
    // A dot hidden for a shorter case is shown again for a longer one.
    dot->SetActive(index < sections);
    if (index >= sections) continue;
    dot->rect().SetLocalPosition({DotX(sections, index), 0});
    // Only the current section's dot is lit; those already passed go back to the off picture and
    // colour.
    bool on = index == current;
    if (auto* image = dot->GetComponent<eng::Image>()) image->SetSprite(on ? kDotOn : kDotOff);
    if (GameObject* t = dot->Find("Text"))
      if (auto* text = t->GetComponent<eng::Text>()) text->SetColor(on ? _progresOnColor : _progresOffColor);
  }
}

void QuizPlayLayer::ShowCounter(int32_t sections) {
  if (!_clearText) return;
  auto* gm = GameManager::Instance();
  _clearText->SetText(CounterText(_headerText, gm->GetAllClearCount(), gm->GetAllStageCount(), gm->CurrentSection,
                                  sections, currentSectionData.SectionID));
}

// Chains the question's two stages: Novel types the text, then novelCallback pops in the choices.
// Both check the visit they were set up in, so neither can act on a later one.
void QuizPlayLayer::SetQuestion() {
  app().tweens().Sequence(&gameObject())->OnStart([this, visit = _visit] {
    if (visit != _visit) return;
    app().routines().StopOwner(&gameObject());  // one typing at a time
    SetChoiceScales(0);
    app().StartRoutine(&gameObject(), Novel());
  });
  novelCallback = [this, visit = _visit] {
    if (visit == _visit) PopInChoices();
  };
}

// The routine ends with the text: a screen that shows a complete question
// keeps nothing running.
eng::Routine QuizPlayLayer::Novel() {
  // A local copy keeps the text steady across the waits, even if currentSectionData is replaced
  // meanwhile.
  const std::string question = currentSectionData.Question;
  SetTyped("");
  size_t end = 0;
  // An empty question skips the loop, and the choices come at once. Otherwise each character is
  // followed by one wait, the last included, so the choices appear novelSpeed seconds after the
  // text is complete.
  while (end < question.size()) {
    // Cutting only at character ends keeps each partial text valid UTF-8.
    end = NextCharacterEnd(question, end);
    SetTyped(question.substr(0, end));
    co_await eng::WaitSeconds{novelSpeed};
  }
  if (novelCallback) novelCallback();
}

// All four grow to 1.2 together, then settle at 1 as soon as they get there.
void QuizPlayLayer::PopInChoices() {
  // Pointers are let through before the growth starts; ChoiceShown still refuses a tap while the
  // scale is near 0.
  SetChoicesTappable(true);
  auto seq = app().tweens().Sequence(&gameObject());
  for (size_t i = 0; i < _choices.size(); ++i) {
    if (!_choices[i]) continue;
    seq->Insert(0, eng::DOScale(*_choices[i], kPopScale, kPopSeconds));
    // The first choice settles with a bounce, the others smoothly.
    seq->Insert(kPopSeconds, eng::DOScale(*_choices[i], 1.0f, kPopSeconds)
                                 ->SetEase(i == 0 ? eng::Ease::OutBounce : eng::Ease::OutSine));
  }
}

// Hidden choices take no pointer at all: a press would start their press
// animation and bring them into view before their time.
void QuizPlayLayer::SetChoiceScales(float scale) {
  for (GameObject* c : _choices)
    if (c) c->rect().SetLocalScale({scale, scale, 1});
  SetChoicesTappable(scale > 0);
}

void QuizPlayLayer::SetChoicesTappable(bool on) {
  for (GameObject* c : _choices)
    if (auto* graphic = c ? c->GetComponent<eng::Graphic>() : nullptr) graphic->SetRaycastTarget(on);
}

void QuizPlayLayer::SetTyped(const std::string& text) {
  if (_text) _text->SetText(text);
}

void QuizPlayLayer::EndVisit() {
  // Stopping routines and tweens does not reach callbacks held elsewhere, such as the tutorial
  // dialog's; the new number makes those fail their visit check.
  _visit += 1;
  app().routines().StopOwner(&gameObject());
  app().tweens().KillOwner(&gameObject());
}

// Does not type the question, which is SetQuestion's work. It prepares the dialog display time and
// the fade object, counts towards the review prompt and renews the debug mark.
void QuizPlayLayer::ShowQuestion() {
  eng::Log("=== show Question === ");
  auto* gm = GameManager::Instance();
  auto* ui = UIManager::Instance();
  ui->DialogDispTime = 0.5f;
  if (GameObject* over = ui->overFade()) over->SetActive(true);
  _reviewCount += 1;
  // With a remote ReviewCount of 3, the prompt comes on the third call after a reset, and no
  // longer once IsReviewDone is set.
  if (_reviewCount >= RemoteDataManager::GetStatus().ReviewCount && !gm->IsReviewDone) {
    if (auto* review = dynamic_cast<ReviewDialog*>(ui->GetDialog("ReviewDialog"))) {
      review->SetDefaultEvent(EditorSettingData::Get().REVIEW_DEFAULT_TEXT, false);
      ui->ShowDialog("ReviewDialog");
    } else {
      eng::LogWarning("QuizPlayLayer: the scene has no ReviewDialog for the review prompt");
    }
    // Reset even when the dialog is missing, so the warning appears once a round and not on each
    // later question.
    _reviewCount = 0;
  }
  SetDebugMode(gm->SelectStageNumber, gm->CurrentSection);
}

// The first argument is ignored: the choice, counted from 1, is compared with the section selected
// for this visit. Without a section no choice is correct.
bool QuizPlayLayer::CheckAnswer(int32_t, int32_t choice) const {
  bool correct = _hasSection && choice == currentSectionData.CorrectId;
  eng::Log(correct ? "### 正解" : "### 間違い！");
  return correct;
}

// Needs a scale above 0.01 on both axes. As the choices grow from 0, a tap counts from early in
// the pop-in, not only after it has settled.
bool QuizPlayLayer::ChoiceShown(int32_t num) const {
  GameObject* c = choice(num);
  if (!c || !c->activeInHierarchy()) return false;
  eng::Vec3 s = c->rect().localScale();
  return s.x > 0.01f && s.y > 0.01f;
}

GameObject* QuizPlayLayer::choice(int32_t num) const {
  // Numbers outside 1 to kChoiceCount give null, which ChoiceShown treats as not shown.
  return num >= 1 && num <= kChoiceCount ? _choices[size_t(num - 1)] : nullptr;
}

void QuizPlayLayer::OnPointerBtnChoice(int32_t num) {
  // A choice that has not popped in answers nothing, wherever the tap landed.
  if (!ChoiceShown(num)) return;
  CaseFlow::PlayClick();
  auto* gm = GameManager::Instance();
  if (!gm->isPlaying) return;
  // Closes input during the delay: another choice or a dialog button then plays its click and does
  // nothing more.
  gm->isPlaying = false;
  eng::Log("num = " + std::to_string(num));
  // Judged at the tap and carried by value, so nothing that changes during the delay can alter the
  // result.
  bool correct = CheckAnswer(0, num);
  app().Invoke(&gameObject(), kJudgeDelay, [this, correct, visit = _visit] {
    // The back button works during the delay, so the visit and the current layer are checked again
    // before any screen is changed.
    if (visit != _visit || !IsCurrentLayer()) {
      eng::Log("QuizPlayLayer: left before the judgement was shown");
      return;
    }
    if (correct) ShowClearLayer();
    else ShowMissLayer();
  });
}

bool QuizPlayLayer::IsCurrentLayer() const {
  auto* layers = LayerManager::Instance();
  // This works only while the scene object bears the same name as its layer.
  return layers && layers->LayerNanme() == gameObject().name() && gameObject().activeInHierarchy();
}

void QuizPlayLayer::ShowClearLayer() { LayerManager::Instance()->SetLayer("ClearLayer"); }

void QuizPlayLayer::ShowMissLayer() { LayerManager::Instance()->SetLayer("MissLayer"); }

// Both arguments are ignored; the mark follows currentSectionData. Colours are restored before the
// debug check, so an old mark goes even with debug mode off.
void QuizPlayLayer::SetDebugMode(int32_t, int32_t) {
  // The mark of an earlier question goes, so only the current answer is red.
  for (size_t i = 0; i < _choiceTexts.size(); ++i)
    if (_choiceTexts[i]) _choiceTexts[i]->SetColor(_choiceColors[i]);
  if (!isDebugMode || !_hasSection) return;
  // A CorrectId outside 1 to kChoiceCount marks nothing.
  if (eng::Text* label = currentSectionData.CorrectId >= 1 && currentSectionData.CorrectId <= kChoiceCount
                             ? _choiceTexts[size_t(currentSectionData.CorrectId - 1)]
                             : nullptr)
    label->SetColor(kDebugMark);
}

// A negative dispTime keeps the display time already set. The click sounds even when isPlaying is
// false and no dialog opens.
void QuizPlayLayer::OpenDialog(const char* name, float dispTime) {
  CaseFlow::PlayClick();
  auto* gm = GameManager::Instance();
  if (!gm->isPlaying) return;
  gm->isPlaying = false;
  auto* ui = UIManager::Instance();
  if (dispTime >= 0) ui->DialogDispTime = dispTime;
  ui->ShowDialog(name);
}

void QuizPlayLayer::OnPointerClickHint() { OpenDialog("HintDialog", -1); }

void QuizPlayLayer::OnPointerClickQuestion() { OpenDialog("QuestionDialog", -1); }

void QuizPlayLayer::OnPointerBtnConfig() { OpenDialog("ConfigDialog", 0.5f); }

// Does not look at isPlaying, so the player can leave with a dialog open or a judgement pending.
void QuizPlayLayer::OnPointerClickBtnBack() {
  CaseFlow::PlayClick();
  GameManager::Instance()->isPlaying = false;
  EndVisit();  // typing stops here, not on the list screen
  // The header stays over the dialogs: a tutorial or review prompt left open
  // would cover the list and the next question.
  auto* ui = UIManager::Instance();
  for (const std::string& name : ui->ShownDialogs()) ui->HideDialog(name, true);
  CaseFlow::ChangeLayer(CaseFlow::ListLayerName(), true);
}

void QuizPlayLayer::FlickRightCallback() {
  auto* ui = UIManager::Instance();
  // Pages count from 1, and a flick to the right goes back one: from page 3 to 2, and nowhere from
  // page 1.
  if (ui->NowPage == 1) return;
  ui->FlickDialog(UIManager::DialogType(_selectDialog), UIManager::FlickDirection::Right, ui->NowPage - 1);
  ui->NowPage -= 1;
}

void QuizPlayLayer::FlickLeftCallback() {
  auto* ui = UIManager::Instance();
  // The last page is MaxPage: with 3 pages, flicks to the left go from 1 to 2 to 3 and then do
  // nothing.
  if (ui->NowPage == ui->MaxPage) return;
  // The target is worked out from the page being left, so NowPage may change only after this call.
  ui->FlickDialog(UIManager::DialogType(_selectDialog), UIManager::FlickDirection::Left, ui->NowPage + 1);
  ui->NowPage += 1;
}

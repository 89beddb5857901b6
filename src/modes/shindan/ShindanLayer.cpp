/*
 * Runs one diagnosis question from entry to the switch to "ConfirmLayer". Create finds the
 * children and binds the buttons; Initialize prepares an entry, its own work framed by the base's
 * BeginEntry and FinishEntry. A tapped answer is held in _selectedItemNum until yes passes it to
 * GameManager, from where ShowConfirmLayer records it and completes the case. The delayed steps
 * all go through Later, which ties them to _visit, and _confirmed shuts out further answers until
 * the next entry.
 */
#include "modes/shindan/ShindanLayer.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/CasePlaySupport.h"

using eng::GameObject;

namespace {
void SetActive(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
// Takes a component and switches its whole object. A GameObject* argument still picks the plain
// overload above, as a non-template wins an equal match. Both accept null, so a layout may lack
// the child.
template <class G>
void SetActive(G* graphic, bool on) {
  if (graphic) graphic->gameObject().SetActive(on);
}
// An object set in the editor wins; the child of that name is only the fallback. Null comes back
// when neither exists.
GameObject* RefOr(const eng::ObjectRef& ref, GameObject& layer, const char* name) {
  return ref ? ref.get() : layer.Find(name);
}
}  // namespace

void ShindanLayer::DeclareFields(eng::FieldSet& f) {
  ShindanLayerBase::DeclareFields(f);
  f.Add("_isTitle", _isTitle);
  f.Add("_progresOffColor", _progresOffColor);
  f.Add("_progresOnColor", _progresOnColor);
  f.Add("_tutorialDialog", _tutorialDialog);
  f.Add("_shindanSelect", _shindanSelect);
  f.Add("_shindanConfirm", _shindanConfirm);
  f.Add("_progressList", _progressList);
  f.Add("_answerBgImage", _answerBgImage);
}

void ShindanLayer::Create() {
  LayerBase::Create();
  ResetRoundFlags();
  // This works before LookUpChildren because the show and hide methods find their object through
  // RefOr on each call and use no cached pointer.
  HideShindanConfirm();
  _touchManager = TouchManager(false, eng::Vec2{0, 0}, TouchManager::TouchPhase::Began);
  isDebugMode = GameManager::Instance()->isDebugMode;
  LookUpChildren();
  BindButtons();
}

void ShindanLayer::LookUpChildren() {
  LookUpCommonChildren();
  _selectedImage = FindChildComponent<eng::Image>("ShindanConfirm/ImageBg/SelectedImage/");
  _resultImage = FindChildComponent<eng::Image>("ShindanConfirm/ImageBg/resultImage");
  _resultText = FindChildComponent<eng::Text>("ShindanConfirm/ImageBg/SelectedImage/Text");
  _titlePlate = FindChildComponent<eng::Image>("Title");
  _titleText = FindChildComponent<eng::Text>("Title/txt_title");
  // The scene-wide header controls (the header carries the back button).
  _btnBack = gameObject().scene().Find("btn_back");
  _btnSetting = gameObject().scene().Find("btn_setting");
  for (int32_t i = 0; i < ShindanSupport::kAnswers; ++i)
    _btnImage[i] = FindChildComponent<eng::Image>(std::string(kAnswerButtons[i]) + "/resultImage");
}

void ShindanLayer::BindButtons() {
  for (int32_t i = 0; i < ShindanSupport::kAnswers; ++i)
    SetPointerClick(kAnswerButtons[i], [this, i] { OnPointerShindanBtn(i + 1); });
  SetPointerClick("ShindanConfirm/btn_yes", [this] { OnPointerBtnYes(); });
  SetPointerClick("ShindanConfirm/btn_no", [this] { OnPointerBtnNo(); });
  // The back button's callback is also registered on entry: the header carries it.
  BindOptionalButtons({{"Scroll View/btn_close", [this] { OnPointerBtnTutorialClose(); }}});
}

void ShindanLayer::Initialize() {
  BeginEntry();
  // A new number makes the steps still pending from an earlier entry stale, see Later. It has to
  // change before this entry schedules its own.
  _visit += 1;
  _confirmed = false;
  // A panel left open by an earlier visit does not carry its answer over.
  _selectedItemNum = ShindanSupport::kNoAnswer;
  HideShindanConfirm();
  // Without a section FinishEntry is not reached, so there are no flick callbacks and no switch
  // sound. BeginEntry has already run, so the entry is counted and back is bound.
  if (!SelectSection()) return;
  auto* gm = GameManager::Instance();
  if (gm->HasLevelSaveData(gm->SelectStageNumber)) gm->GetPlayData();
  SetStageQuestion();
  ShindanSupport::WriteAnswerLabels(currentSectionData, _btnText);
  ResetCover();
  if (_stageText) {
    _stageText->rectTransform().SetLocalScale({1, 1, 1});
    _stageText->SetText("CASE " + std::to_string(CasePlaySupport::CaseIndexOf(gm->SelectStageName, gm->SelectStageNumber) + 1));
  }
  if (_clearText) _clearText->SetText(ShindanSupport::CaseCounter(gm->SelectStageNumber + 1));
  ShowShindanSelect();
  FinishEntry();
}

bool ShindanLayer::SelectSection() {
  const Section* section = CaseFlow::CurrentSectionData("ShindanLayer");
  if (!section) {
    // Nothing to ask: the answers stay hidden, the way back stays open.
    HideShindanSelect();
    UIManager::Instance()->IsHeader(true);
    return false;
  }
  // A copy is kept, so the answer labels read later on a tap do not depend on the pointer.
  currentSectionData = *section;
  return true;
}

void ShindanLayer::ResetCover() {
  HideCoverAndPicture();
  SetActive(_titlePlate, false);
  SetActive(_titleText, false);
  SetActive(_stageText, false);
}

void ShindanLayer::SetStageQuestion() {
  if (_questionText) _questionText->SetText(currentSectionData.Question);
}

// The visit number is captured by value when the step is scheduled. A step from visit 3 that fires
// after a quick return finds _visit at 4 and is dropped, although this layer is current again; the
// layer check alone would let it through.
void ShindanLayer::Later(float seconds, std::function<void()> step) {
  int32_t visit = _visit;
  app().Invoke(&gameObject(), seconds, [this, visit, step = std::move(step)] {
    if (visit == _visit && IsCurrentLayer()) step();
  });
}

void ShindanLayer::OnPointerShindanBtn(int32_t num) {
  if (_confirmed) return;
  CaseFlow::PlayClick();
  if (_selectedImage) _selectedImage->SetSprite(SetAnswerBGImage(num));
  // The result picture names no picture: it stays hidden.
  std::string result = SetAnswerImage(num);
  if (_resultImage) {
    bool names = !result.empty() && result.back() != '/';
    _resultImage->gameObject().SetActive(names);
    if (names) _resultImage->SetSprite(result);
  }
  // An answer without a label shows its letter alone; otherwise two spaces part the letter from
  // the label.
  if (_resultText) {
    const std::string& label = ShindanSupport::AnswerLabel(currentSectionData, num);
    _resultText->SetText(ShindanSupport::Letter(num) + (label.empty() ? "" : "  " + label));
  }
  // The number is held at once while the panel follows 0.25 s later. A second tap in between
  // overwrites both number and panel contents, so the two agree.
  _selectedItemNum = num;
  Later(kConfirmDelay, [this] { ShowShindanConfirm(); });
}

void ShindanLayer::OnPointerBtnYes() {
  if (_confirmed || _selectedItemNum == ShindanSupport::kNoAnswer) return;
  // Set before anything is scheduled: from here a second yes, a no or another answer returns
  // early, so the choice cannot change during the 0.26 s wait.
  _confirmed = true;
  CaseFlow::PlayClick();
  // Hiding at 0.25 s comes just before the switch at 0.26 s. The other way round, Later would drop
  // it, as this layer would no longer be current.
  Later(kYesHideDelay, [this] { HideShindanConfirm(); });
  GameManager::Instance()->SelectedShindanNum = _selectedItemNum;
  _selectedItemNum = ShindanSupport::kNoAnswer;
  Later(kConfirmLayerDelay, [this] { ShowConfirmLayer(); });
}

void ShindanLayer::OnPointerBtnNo() {
  if (_confirmed) return;
  CaseFlow::PlaySound("cancel");
  // The 0.2 s here is shorter than kConfirmDelay. An answer tapped 0.05 s after no opens its panel
  // at 0.30 s, after this hide at 0.20 s, so the new panel stays open.
  Later(kNoHideDelay, [this] { HideShindanConfirm(); });
  // Cleared at once, so a yes tapped while the panel is still closing does nothing.
  _selectedItemNum = ShindanSupport::kNoAnswer;
}

void ShindanLayer::ShowConfirmLayer() {
  auto* gm = GameManager::Instance();
  // The diagnosis must be stored before the case is completed: completing moves SelectStageNumber
  // on, and the answer would then be filed under the next case.
  ShindanSupport::SetDiagnosis(gm->SelectStageNumber, gm->SelectedShindanNum);
  ShindanSupport::CompleteSelectedCase();
  LayerManager::Instance()->SetLayer("ConfirmLayer");
}

std::string ShindanLayer::SetAnswerBGImage(int32_t num) const {
  // Anything outside 1 to 3 falls to "D", so 4 and 0 give the same picture; with the default
  // prefix that is "illust/choice_D".
  return _answerBgImage + (num >= 1 && num <= 3 ? ShindanSupport::Letter(num) : "D");
}

std::string ShindanLayer::SetAnswerImage(int32_t) const { return "illust/result/"; }

void ShindanLayer::ShowShindanSelect() { SetActive(RefOr(_shindanSelect, gameObject(), "ShindanSelect"), true); }
void ShindanLayer::HideShindanSelect() { SetActive(RefOr(_shindanSelect, gameObject(), "ShindanSelect"), false); }
void ShindanLayer::ShowShindanConfirm() { SetActive(RefOr(_shindanConfirm, gameObject(), "ShindanConfirm"), true); }
void ShindanLayer::HideShindanConfirm() { SetActive(RefOr(_shindanConfirm, gameObject(), "ShindanConfirm"), false); }

void ShindanLayer::OnPointerBtnTutorialClose() {
  SetActive(RefOr(_tutorialDialog, gameObject(), "Scroll View"), false);
  GameManager::Instance()->IsTutorialPlayed = true;
}

void ShindanLayer::FlickRightCallback() { CasePlaySupport::FlickDialogPage(_selectDialog, true); }

void ShindanLayer::FlickLeftCallback() { CasePlaySupport::FlickDialogPage(_selectDialog, false); }

/*
 * Runs a questionnaire as a loop of question and answer screens, with a rectangle ad drawn for
 * each and a trap step that can come between them. Create finds the widgets and binds the buttons;
 * Initialize resets the run and shows the first question. A yes or no tap leads to ShowCushion,
 * and the next button leads back to SetQuestion until questNum reaches the configured number, when
 * only closing is left. questNum drives both the counter and the trap, and _shownRectangle
 * remembers which network has to be hidden before another shows.
 */
#include "modes/case/QandADialog.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseDialogSupport.h"
#include "modes/case/CaseFlow.h"
#include "ads/AdgRectangleManager.h"
#include "ads/MaxAdManager.h"
#include "ads/PangleManager.h"
#include "ads/RectangleManager.h"
#include "ads/RectangleManager2nd.h"
#include "ads/RectangleManager3rd.h"

using eng::Log;

// ShowCushion leaves out the rectangle when the trap is due; this callback brings it once the trap
// has closed.
QandADialog::QandADialog() { _trap.SetOnClosed([this] { ShowRectangle(); }); }

void QandADialog::DeclareFields(eng::FieldSet& f) { f.Add("ParticleScale", ParticleScale); }

// A missing object is logged and returned as null. The SetActive and SetText helpers accept null,
// so a scene lacking one widget still runs the rest of the dialog.
eng::GameObject* QandADialog::FindObject(const char* path) {
  eng::GameObject* o = gameObject().Find(path);
  if (!o) Log(std::string("対象のUIが見つかりません.:") + path);
  return o;
}

eng::Text* QandADialog::FindText(const char* path) {
  eng::GameObject* o = FindObject(path);
  return o ? o->GetComponent<eng::Text>() : nullptr;
}

void QandADialog::SetActive(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void QandADialog::SetText(eng::Text* t, const std::string& text) {
  if (t) t->SetText(text);
}

// Widgets are looked up once here and kept as plain pointers, so this has to run before
// Initialize, which already shows a question.
void QandADialog::Create() {
  DialogBase::Create();
  _trapBg = FindObject("Trap");
  _AD = FindObject("AD");
  _bg = FindObject("bg");
  _countBg = FindObject("count_bg");
  _noBtn = FindObject("btn_no");
  _yesBtn = FindObject("btn_yes");
  _nextBtn = FindObject("btn_next");
  _closeBtn = FindObject("btn_close");
  _titleLabel = FindText("txt_title");
  _questionLabel = FindText("bg/txt_question");
  _yesLabel = FindText("btn_yes/label");
  _noLabel = FindText("btn_no/label");
  _optionLabel = FindText("txt_option");
  _QandACountLabel = FindText("count_bg/Text");
  _trap.Bind(*this, _trapBg, nullptr);
  SetPointerClick("btn_no", [this] { OnPointerClickBtnNo(); });
  SetPointerClick("btn_yes", [this] { OnPointerClickBtnYes(); });
  SetPointerClick("btn_next", [this] { OnPointerClickBtnNext(); });
  SetPointerClick("Trap/btn_close", [this] { OnPointerBtnTrapClose(); });
  SetPointerClick("btn_close", [this] { OnPointerBtnClose(); });
}

void QandADialog::Initialize() {
  DialogBase::Initialize();
  auto* gm = GameManager::Instance();
  std::string resource = gm && !gm->QandAData.empty() ? gm->QandAData : InputJson::kDefaultResource;
  qandAJson = InputJson::Load(app().config().assetsDir, resource);
  // SetQuestion adds one before it shows the counter, so starting from 0 makes the first question
  // number 1.
  questNum = 0;
  // -1 stands for no rectangle shown yet. It must be set before SetQuestion, whose ShowRectangle
  // would otherwise hide a network left over from the last run.
  _shownRectangle = -1;
  _trap.Reset();
  SetQuestion();
  if (auto* max = MaxAdManager::Instance()) {
    max->HideBanner();
    // A full-screen ad shown from here would bring the banner back on resume.
    max->ResumeCallback = [] {
      Log("### MAX HideBanner");
      // Looks the manager up again instead of capturing the pointer, and uses nothing of the
      // dialog, so the callback does not depend on the dialog still existing.
      if (auto* m = MaxAdManager::Instance()) m->HideBanner();
    };
  }
}

// Undoes every visibility change made by ShowCushion and ShowFinished, since the same widgets
// serve all the screens.
void QandADialog::SetQuestion() {
  ShowRectangle();
  SetActive(_closeBtn, false);
  SetActive(_nextBtn, false);
  SetActive(_optionLabel ? &_optionLabel->gameObject() : nullptr, false);
  SetActive(_countBg, true);
  SetActive(_yesBtn, true);
  SetActive(_noBtn, true);
  questNum += 1;
  // Null when the questionnaire did not load or Pick has nothing to give; both cases end in
  // ShowFinished, so the player can still leave.
  const QandAJson* question = qandAJson ? qandAJson->Pick(app().random()) : nullptr;
  if (!question) {
    eng::LogError("QandADialog: the questionnaire has no questions; only the close button is offered");
    ShowFinished();
    return;
  }
  SetText(_titleLabel, "アンケート");
  SetText(_questionLabel, question->mes);
  SetText(_yesLabel, question->yes);
  SetText(_noLabel, question->no);
  // Kept for ShowCushion, which shows the wording of the chosen button as the result.
  _answerYes = question->yes;
  _answerNo = question->no;
  // With QuestionNum at 5 the first question reads "1/5".
  SetText(_QandACountLabel, std::to_string(questNum) + "/" + std::to_string(RemoteDataManager::GetStatus().QuestionNum));
}

// Leaves the title and question texts alone, so after the last answer the result stays readable
// above the thanks.
void QandADialog::ShowFinished() {
  SetActive(_countBg, false);
  SetActive(_yesBtn, false);
  SetActive(_noBtn, false);
  SetActive(_nextBtn, false);
  SetActive(_closeBtn, true);
  SetActive(_optionLabel ? &_optionLabel->gameObject() : nullptr, true);
  SetText(_optionLabel, "アンケートにご協力いただき\nありがとうございました！");
}

void QandADialog::ShowCushion(const std::string& answer) {
  SetActive(_countBg, false);
  SetActive(_yesBtn, false);
  SetActive(_noBtn, false);
  SetActive(_nextBtn, true);
  SetActive(_optionLabel ? &_optionLabel->gameObject() : nullptr, true);
  SetText(_titleLabel, "回答結果");
  SetText(_optionLabel, "次の質問をお答えください！");
  SetText(_questionLabel, answer);
  // Has to come after the cushion is set up, because it replaces the next button and the option
  // text. With QuestionNum at 5, answers 1 to 4 offer the next button and answer 5 the close
  // button. A QuestionNum of 0 ends the run after the first answer.
  if (questNum >= RemoteDataManager::GetStatus().QuestionNum) ShowFinished();
  // The trap's own pacing: QATrapCount against QaTrapCount, never at question 6.
  // When the trap is due no rectangle comes with this answer.
  if (_trap.EnterQandA(questNum) == TrapSequence::Entry::NotDue) ShowRectangle();
}

// Only the value 1 turns rectangles on; anything else hides the ad area and draws no network.
void QandADialog::ShowRectangle() {
  if (RemoteDataManager::GetStatus().RectangleOn != 1) {
    SetActive(_AD, false);
    return;
  }
  SetActive(_AD, true);
  auto* gm = GameManager::Instance();
  if (!gm) return;
  gm->CurrentRectangle = gm->checkRectangleAdPercent(false);
  // Every question and answer draws anew: a rectangle of another network must
  // not stay under the new one.
  if (_shownRectangle >= 0 && _shownRectangle != gm->CurrentRectangle) HideRectangleOf(_shownRectangle);
  _shownRectangle = gm->CurrentRectangle;
  switch (gm->CurrentRectangle) {
    case 0:
      if (auto* m = RectangleManager::Instance()) m->ShowRectangle(RectangleManager::QandA);
      break;
    case 1:
      if (auto* m = RectangleManager2nd::Instance()) m->ShowRectangle();
      break;
    case 2:
      if (auto* m = RectangleManager3rd::Instance()) m->ShowRectangle();
      break;
    case 3:
      if (auto* m = AdgRectangleManager::Instance()) m->ShowADGRectangle(0);
      break;
    // Takes every number outside 0 to 3, so an unexpected draw still leads to a network.
    default:
      if (auto* m = PangleManager::Instance()) m->ShowBannerAd();
      break;
  }
}

// Only the network that showed: hiding the one about to show would send its
// views to reload, and a view that finishes loading hides them all again.
void QandADialog::HideRectangleOf(int32_t network) {
  switch (network) {
    case 0:
      if (auto* m = RectangleManager::Instance()) m->HideRectangleAll();
      break;
    case 1:
      if (auto* m = RectangleManager2nd::Instance()) m->HideRectangle();
      break;
    case 2:
      if (auto* m = RectangleManager3rd::Instance()) m->HideRectangle();
      break;
    case 3:
      if (auto* m = AdgRectangleManager::Instance()) {
        m->HideADGRectangle();
        m->LoadADGRectangle();
      }
      break;
    default:
      if (auto* m = PangleManager::Instance(); m && m->IsShowing()) m->LoadBannerAd(1);  // a new load replaces the view
      break;
  }
}

// The silent way to the next question: the same trap check as the button, but no click sound.
void QandADialog::ShowNext() {
  if (_trap.BlocksNext()) return;
  SetQuestion();
}

void QandADialog::OnPointerClickBtnNo() {
  CaseFlow::PlayClick();
  ShowCushion(_answerNo);
}

void QandADialog::OnPointerClickBtnYes() {
  CaseFlow::PlayClick();
  ShowCushion(_answerYes);
}

void QandADialog::OnPointerClickBtnNext() {
  // Tested before the click sound, so a tap blocked by the trap gives no response at all.
  if (_trap.BlocksNext()) return;
  CaseFlow::PlayClick();
  SetQuestion();
}

void QandADialog::ShowTrap() { _trap.ShowTrap(); }

void QandADialog::OnPointerBtnTrapClose() { _trap.OnPointerBtnTrapClose(); }

// Takes down the rectangle before bringing back the banner that Initialize hid, then hides the
// dialog itself.
void QandADialog::OnPointerBtnClose() {
  CaseFlow::PlayClick();
  auto* gm = GameManager::Instance();
  if (gm) gm->HideRectangle();
  Log("### QandA MaxAdManager.Instance.ShowBanner");
  if (gm) gm->ShowBanner();
  CaseDialogSupport::HideKeepingDimmer(*this);
}

// PlayLayer neither places the answer icon nor judges a tap while this flag is false.
void QandADialog::SetIsPlaying() {
  if (auto* gm = GameManager::Instance()) gm->isPlaying = true;
}

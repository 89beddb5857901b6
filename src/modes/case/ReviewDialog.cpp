/*
 * Serves two purposes with one dialog by rebinding its review button. SetDefaultEvent and
 * SetHintEvent pick the handler, the message and whether a question follows, and that choice lasts
 * until one of them is called again. Either handler opens the store link, marks the review done
 * and saves; the default one then finishes through HideThenQuestion, as the close button does,
 * while the hint one goes on to HintDialog.
 */
#include "modes/case/ReviewDialog.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseDialogSupport.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/HintDialog.h"

void ReviewDialog::Create() {
  DialogBase::Create();
  if (auto* o = gameObject().Find("bg/Text")) _message = o->GetComponent<eng::Text>();
  if (!_message) eng::Log("対象のUIが見つかりません.:bg/Text");
  SetPointerClick("btn_close", [this] { OnPointerBtnClose(); });
  BindReview(&ReviewDialog::OnPointerBtnReview);
}

void ReviewDialog::Initialize() { DialogBase::Initialize(); }

std::string ReviewDialog::WithLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The length is tested before the next character is read, so a lone backslash at the end is
    // copied as it is. The four characters a, backslash, n, b become three: a, line break, b.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void ReviewDialog::SetMessage(const std::string& text) {
  if (_message) _message->SetText(WithLineBreaks(text));
}

void ReviewDialog::BindReview(void (ReviewDialog::*handler)()) {
  // The earlier handler is removed first, so that after a change of set-up a press runs the new
  // handler alone.
  DeletePointerClick("btn_review");
  SetPointerClick("btn_review", [this, handler] { (this->*handler)(); });
}

void ReviewDialog::SetDefaultEvent(const std::string& reviewText, bool showQuestion) {
  BindReview(&ReviewDialog::OnPointerBtnReview);
  SetMessage(reviewText);
  _showQuestion = showQuestion;
}

void ReviewDialog::SetHintEvent(const std::string& hitText) {
  BindReview(&ReviewDialog::OnPointerBtnReviewHint);
  SetMessage(hitText);
  // The hint dialog waits under this one: opening the question over it would arm
  // play with the hint still up.
  _showQuestion = false;
}

// With the question to follow the dialog leaves without the fade, so the dimmer
// stays for the question dialog.
void ReviewDialog::HideThenQuestion() {
  if (!_showQuestion) {
    CaseDialogSupport::HideKeepingDimmer(*this);
    return;
  }
  Hide(false);
  if (auto* ui = UIManager::Instance()) ui->ShowDialog("QuestionDialog");
}

void ReviewDialog::OnPointerBtnReview() {
  CaseFlow::PlayClick();
  CaseDialogSupport::OpenReviewLink();
  // Set ahead of SaveProgress, so the flag is already up when the save runs.
  if (auto* gm = GameManager::Instance()) gm->IsReviewDone = true;
  CaseDialogSupport::SaveProgress();
  HideThenQuestion();
}

void ReviewDialog::OnPointerBtnReviewHint() {
  CaseFlow::PlayClick();
  CaseDialogSupport::OpenReviewLink();
  auto* gm = GameManager::Instance();
  if (gm) {
    // Raised before both the save and OpneHint, which therefore run with the new count: from 3 it
    // is already 4 when the hint opens.
    gm->HintCount += 1;
    gm->IsReviewDone = true;
  }
  // The hint dialog saves once more after recording the section's flag.
  CaseDialogSupport::SaveProgress();
  CaseDialogSupport::HideKeepingDimmer(*this);
  auto* ui = UIManager::Instance();
  // A missing manager, a missing dialog and a dialog of another type all end as a null pointer
  // here, so one error branch covers the three cases.
  if (auto* hint = ui ? dynamic_cast<HintDialog*>(ui->GetDialog("HintDialog")) : nullptr) hint->OpneHint();
  else eng::LogError("ReviewDialog: no HintDialog in the scene to open");
}

void ReviewDialog::OnPointerBtnClose() {
  CaseFlow::PlayClick();
  HideThenQuestion();
}

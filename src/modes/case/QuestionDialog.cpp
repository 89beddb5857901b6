#include "modes/case/QuestionDialog.h"

#include <algorithm>

#include "content/Section.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseDialogSupport.h"
#include "modes/case/CaseFlow.h"

void QuestionDialog::DeclareFields(eng::FieldSet& f) { f.Add("_isQuestionImage", _isQuestionImage); }

void QuestionDialog::Create() {
  DialogBase::Create();
  if (auto* o = gameObject().Find("explane/Text")) _questionText = o->GetComponent<eng::Text>();
  if (auto* o = gameObject().Find("explane")) _textScroll = o->GetComponent<eng::ScrollRect>();
  if (!_questionText) eng::Log("対象のUIが見つかりません.:explane/Text");
  SetPointerClick("btn_close", [this] { OnPointerClickBtnClose(); });
}

void QuestionDialog::Initialize() {
  DialogBase::Initialize();
  const Section* section = CaseFlow::CurrentSectionData("QuestionDialog");
  if (_questionText) _questionText->SetText(section ? section->Question : "");
  FitTextToScroll();
  if (_textScroll) _textScroll->ScrollToTop();
}

// The text is the scroll view's content: as tall as its lines, at least the view.
void QuestionDialog::FitTextToScroll() {
  if (!_questionText || !_textScroll || !_textScroll->viewport()) return;
  eng::RectTransform& rect = _questionText->rectTransform();
  float viewHeight = _textScroll->viewport()->rect().Size().y;
  rect.SetSize({rect.Size().x, std::max(viewHeight, _questionText->PreferredHeight())});
}

void QuestionDialog::OnPointerClickBtnClose() {
  CaseFlow::PlayClick();
  const Section* section = CaseFlow::CurrentSectionData("QuestionDialog");
  // The picture dialog that follows arms play when it closes; arming it here too
  // would let taps count while the picture is still up.
  bool showImage = _isQuestionImage && section && !section->QuestionImage.empty();
  if (!showImage) app().Invoke(&gameObject(), 0.5f, [this] { SetIsPlaying(); });
  Hide(!showImage);
  if (showImage) UIManager::Instance()->ShowDialog("QuestionImageDialog");
  CaseDialogSupport::StartPlayAfterQuestion();
}

void QuestionDialog::SetIsPlaying() {
  if (auto* gm = GameManager::Instance()) gm->isPlaying = true;
}

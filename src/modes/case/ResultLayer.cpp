/*
 * Fills the closing screen of a case from that case's last section and handles its buttons. Create
 * looks up the widgets once; on entry Initialize has SetAnswerData write the title, picture and
 * texts and build the share text. The share button sends that stored text, so it depends on
 * SetAnswerData having found a stage.
 */
#include "modes/case/ResultLayer.h"

#include "content/EditorSettingData.h"
#include "content/PicturePath.h"
#include "content/StageData.h"
#include "core/ExUtils.h"
#include "core/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"

void ResultLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_AD", _AD);
}

void ResultLayer::Create() {
  LayerBase::Create();
  _btnNext = gameObject().FindByName("btn_next");
  _btnShare = gameObject().FindByName("btn_share");
  _btnList = gameObject().FindByName("btn_list");
  _answerObj = gameObject().Find("answerImage");
  _subjectText = FindChildComponent<eng::Text>("resultSubject");
  _answerImage = FindChildComponent<eng::Image>("answerImage");
  _resultImage = FindChildComponent<eng::Image>("answerImage/resultImage");
  _resultText = FindChildComponent<eng::Text>("answerImage/Text");
  _answerText = FindChildComponent<eng::Text>("explane/Text");
  _textScroll = FindChildComponent<eng::ScrollRect>("explane");
  SetPointerClick("btn_next", [this] { OnPointerClickBtnNext(); });
  SetPointerClick("btn_share", [this] { OnPointerClickBtnShare(); });
  SetPointerClick("btn_list", [this] { OnPointerClickBtnList(); });
}

void ResultLayer::Initialize() {
  LayerBase::Initialize();
  GameManager::Instance()->CheckNetwork();
  SetAnswerData();
  // Scrolling comes last because SetAnswerData replaces the text inside the scroll view.
  if (_textScroll) _textScroll->ScrollToTop();
}

// The result of the case just finished: its last section's result picture and
// text, and its explanation. The next screen has already selected the next case.
void ResultLayer::SetAnswerData() {
  // The selection has already moved on by one, so the finished case is one below it: with
  // SelectStageNumber at 5, StageAt is asked for 4.
  StageData* stage = CaseFlow::StageAt(GameManager::Instance()->SelectStageNumber - 1, "ResultLayer");
  // The empty check protects back(), which is undefined on an empty container. Returning here
  // leaves the widgets and _shareText as they were.
  if (!stage || stage->Section.empty()) return;
  const Section& last = stage->Section.back();
  if (_subjectText) _subjectText->SetText(stage->StageName);
  // The result picture, or the answer picture where the case has none.
  std::string picture = last.ResultImage.empty() ? PicturePath(PictureKind::Answer, last.AnswerImage)
                                                 : PicturePath(PictureKind::Result, last.ResultImage);
  // With no picture path the object is switched off and its sprite left untouched; a later case
  // with a picture switches it on again, so both states have to be set.
  if (_resultImage) {
    _resultImage->gameObject().SetActive(!picture.empty());
    if (!picture.empty()) _resultImage->SetSprite(picture);
  }
  if (_resultText) _resultText->SetText(last.ResultText);
  CaseFlow::SetScrollText(_answerText, _textScroll, last.Answer);
  // The values are passed in the order stage name, then number of sections as text: a case with
  // three sections supplies "3" as the second.
  _shareText = ExUtils::Format(EditorSettingData::Get().SHARE_TEXT,
                               {stage->StageName, std::to_string(stage->Section.size())});
}

void ResultLayer::OnPointerClickBtnNext() {
  eng::Log("LevelCompleted");
  CaseFlow::PlayClick();
  FlowAds::HideRectangle();
}

void ResultLayer::OnPointerClickBtnShare() {
  CaseFlow::PlayClick();
  CaseFlow::Share(_shareText);
}

void ResultLayer::OnPointerClickBtnList() {
  CaseFlow::PlayClick();
  // The rectangle is taken down and the banner put up before the layer changes, so the list is
  // entered with the ads already swapped.
  FlowAds::HideRectangle();
  FlowAds::ShowBanner();
  CaseFlow::ChangeLayer("StageSelectLayer", true);
}

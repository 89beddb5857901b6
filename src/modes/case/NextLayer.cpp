/*
 * Shows the answer to the section just played and moves the game on to the next one. Initialize
 * does this in a fixed order: display the answer, record the section, then advance the case and
 * section numbers and save. From then on GameManager already names what comes next, and
 * NextLayerName reads those numbers when Next is clicked to choose between score, result, play and
 * end-of-game screens. _isLastSection carries the end of a case from Advance to that choice.
 */
#include "modes/case/NextLayer.h"

#include "ads/AdPlacement.h"
#include "content/EditorSettingData.h"
#include "content/PicturePath.h"
#include "content/Section.h"
#include "core/ExUtils.h"
#include "core/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"
#include "progress/PointMater.h"
#include "tracking/MilestoneTracker.h"

void NextLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_titleText", _titleText);
  f.Add("_AD", _AD);
  f.Add("_useRectangle", _useRectangle);
  f.Add("useResultImage", useResultImage);
  f.Add("_isScoreLayer", _isScoreLayer);
  f.Add("_isResultLayer", _isResultLayer);
  f.Add("_useIllust", _useIllust);
}

void NextLayer::Create() {
  LayerBase::Create();
  _btnNext = gameObject().FindByName("btn_next");
  _btnShare = gameObject().FindByName("btn_share");
  _btnList = gameObject().FindByName("btn_list");
  if (auto* title = gameObject().Find("title")) _title = title->GetComponent<eng::Text>();
  // The layout has either a picture or a text for the answer. _answerObj is set only with the
  // picture, so the text layout leaves it null.
  if (_useIllust) {
    _answerImage = FindChildComponent<eng::Image>("answerImage");
    if (_answerImage) _answerObj = &_answerImage->gameObject();
  } else {
    _answerTitle = FindChildComponent<eng::Text>("answer");
  }
  // Used only while the play screen answers words (SetAnswerData asks it then).
  _mojiObj = gameObject().Find("mojiire_text");
  _textScroll = FindChildComponent<eng::ScrollRect>("explane");
  _answerText = FindChildComponent<eng::Text>("explane/Text");
  SetPointerClick("btn_next", [this] { OnPointerClickBtnNext(); });
  SetPointerClick("btn_share", [this] { OnPointerClickBtnShare(); });
  SetPointerClick("btn_list", [this] { OnPointerClickBtnList(); });
}

void NextLayer::PreInitialize() {
  if (_textScroll) _textScroll->ScrollToTop();
}

void NextLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  gm->CheckNetwork();
  // This and RecordSection read CurrentSection as the section just played, so both must come
  // before Advance; after it they would show and record the following section.
  SetAnswerData();
  RecordSection();
  Advance();
  ShowAdOfEntry();
  AdPlacement::PaceInterstitial();
  if (_textScroll) _textScroll->ScrollToTop();
  // The class is settled only on screens that say so, and only after the progress above has been
  // recorded.
  if (!DecidesClass()) return;
  gm->SetClass(true);
  // The meter shows the class just decided.
  if (Point) Point->SetParamater(gm->ClassPoint);
}

void NextLayer::RecordSection() {
  auto* gm = GameManager::Instance();
  // The progress mark moves only when the section played is exactly the one it stands on: with the
  // mark at section 4, replaying section 1 leaves it alone.
  if (gm->LastCompletedLevel == gm->SelectStageNumber && gm->LastCompletedSection == gm->CurrentSection)
    gm->LastCompletedSection += 1;
  // Taken now and kept for the share button, because Advance changes the current section before
  // the player can click.
  _shareText = CaseFlow::ShareText();
  gm->AddClearCount(gm->SelectStageNumber, gm->CurrentSection);
  const Section* section = CaseFlow::CurrentSectionData("NextLayer");
  if (section) MilestoneTracker::OnSectionFinished(section->TurnID);
}

void NextLayer::Advance() {
  auto* gm = GameManager::Instance();
  _isLastSection = false;
  // With five sections, section 3 moves on to 4; at section 4 the test is 5 < 5, so the case is
  // over.
  if (gm->CurrentSection + 1 < CaseFlow::SectionCount()) {
    gm->CurrentSection += 1;
  } else if (_isResultLayer && ResultLayerFinishesCase()) {
    // The case and section numbers stay as they are here, since the result screen is the one that
    // finishes the case.
    _isLastSection = true;
  } else {
    if (_isResultLayer) _isLastSection = true;
    eng::Log("=== STAGE CLEAR===");
    eng::Log(std::to_string(gm->SelectStageNumber));
    gm->SelectStageNumber += 1;
    gm->SelectStageName = std::to_string(gm->SelectStageNumber);
    gm->CurrentSection = 0;
    // The number already points at the next case, hence the -1: finishing case 2 makes it 3 and
    // reports 2.
    gm->LevelCompleted(gm->SelectStageNumber - 1);
  }
  gm->SaveProgress();
}

void NextLayer::ShowAdOfEntry() {
  // With rectangles off, the banner and the ad frame keep the state they had.
  if (!AdPlacement::IsRectangleOn()) return;
  if (_useRectangle) {
    FlowAds::HideBanner();
    RetryShowRectangle();
    if (_AD) _AD.get()->SetActive(true);
  } else {
    FlowAds::ShowBanner();
    FlowAds::HideRectangle();
  }
}

void NextLayer::SetAnswerData() {
  if (_title) _title->SetText(ExUtils::Format(_titleText, {std::to_string(CaseFlow::CaseNumber())}));
  const Section* section = CaseFlow::CurrentSectionData("NextLayer");
  if (!section) return;
  CaseFlow::SetScrollText(_answerText, _textScroll, section->Answer);
  bool words = CaseFlow::PlayLayerUsesWords();
  if (words && _mojiObj) {
    // A word section shows its correct word in place of the picture and ends here. With an empty
    // Correct the word object is hidden and the picture code below takes over.
    if (!section->Correct.empty()) {
      if (_answerObj) _answerObj->SetActive(false);
      _mojiObj->SetActive(true);
      if (eng::Text* text = MojiText()) text->SetText(section->Correct);
      return;
    }
    _mojiObj->SetActive(false);
  }
  // A section without an answer picture shows its explanation alone.
  std::string picture = PicturePath(PictureKind::Answer, section->AnswerImage);
  if (_answerObj) _answerObj->SetActive(!picture.empty());
  // An empty path leaves the old sprite in place, which does not show because its object was just
  // switched off.
  if (_answerImage && !picture.empty()) _answerImage->SetSprite(picture);
  if (_answerTitle) _answerTitle->SetText(section->Answer);
}

// The word is shown by "mojiire_text" itself or by its child "Text".
eng::Text* NextLayer::MojiText() const {
  // The caller must have checked _mojiObj, which is used here without a test.
  if (auto* text = _mojiObj->GetComponent<eng::Text>()) return text;
  eng::GameObject* child = _mojiObj->Find("Text");
  return child ? child->GetComponent<eng::Text>() : nullptr;
}

void NextLayer::RetryShowRectangle() {
  AdPlacement::ShowCurrentRectangle(RectangleManager::AfterResult);
}

std::string NextLayer::NextLayerName() {
  auto* gm = GameManager::Instance();
  // Advance has already run, so a CurrentSection of 0 stands for a case just finished. This test
  // comes first and therefore wins over the result screen.
  if (_isScoreLayer && gm->CurrentSection == 0) return "ScoreLayer";
  if (_isResultLayer && _isLastSection) {
    // A result screen that finishes the case takes the mark over.
    if (ResultLayerFinishesCase()) _isLastSection = false;
    return ResultLayerName();
  }
  // Cases count from 0: with ten of them, finishing index 9 makes the number 10, equal to the
  // count, so there is no next case to play.
  if (gm->SelectStageNumber == CaseFlow::CaseCount()) {
    eng::Log("check");
    CaseFlow::ReturnToFirstCase();
    return LastCaseLayerName();
  }
  return PlayOnLayerName();
}

std::string NextLayer::PlayOnLayerName() const { return CaseFlow::PlayLayerName(); }

void NextLayer::OnPointerClickBtnNext() {
  eng::Log("LevelCompleted");
  CaseFlow::PlayClick();
  FlowAds::HideRectangle();
  FlowAds::ShowBanner();
  // Asking for the name can clear the last-section mark or return to the first case, so it is
  // asked just once per click.
  std::string next = NextLayerName();
  auto* gm = GameManager::Instance();
  // Both flags are set before the change of layer so that they are in place when the next screen
  // opens.
  gm->IsNext = true;
  gm->IsRetry = false;
  CaseFlow::ChangeLayer(next, true);
}

void NextLayer::OnPointerClickBtnShare() {
  CaseFlow::PlayClick();
  CaseFlow::Share(_shareText);
}

void NextLayer::OnPointerClickBtnList() {
  CaseFlow::PlayClick();
  CaseFlow::ChangeLayer(ListLayerName(), true);
  FlowAds::HideRectangle();
  FlowAds::ShowBanner();
}

std::string NextLayer::ListLayerName() const { return CaseFlow::ListLayerName(); }

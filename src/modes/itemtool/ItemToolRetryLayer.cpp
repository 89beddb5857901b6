/*
 * Shows the bad ending of the section just missed and keeps the record of which endings have been
 * seen. Entry first writes that record and checks whether the case is complete, then chooses the
 * ad, then fills in the ending's text and picture. The rectangle comes by a delayed step, which a
 * visit counter and the current layer name guard against firing after the player has left.
 */
#include "modes/itemtool/ItemToolRetryLayer.h"

#include "ads/AdPlacement.h"
#include "content/PicturePath.h"
#include "content/StageData.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"
#include "modes/itemtool/ItemToolFlow.h"

void ItemToolRetryLayer::Create() {
  RetryLayer::Create();
  _answerImage = FindChildComponent<eng::Image>("answerImage");
  // Kept so that the whole picture object can be switched off for an ending without a picture.
  if (_answerImage) _answerObj = &_answerImage->gameObject();
  _answerText = FindChildComponent<eng::Text>("explane/Text");
  _textScroll = FindChildComponent<eng::ScrollRect>("explane");
}

// Calls LayerBase::Initialize directly and so skips the retry screen's own entry; whatever this
// screen needs from it has to be done here.
void ItemToolRetryLayer::Initialize() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  gm->CheckNetwork();
  // Raised before ChooseAd, whose delayed step captures the new number.
  _visit += 1;
  _isShownRectangle = false;
  FlowAds::HideBanner();
  RecordBadEnding();
  _shareText = CaseFlow::ShareText();
  ChooseAd();
  SetAnswerData();
  eng::Log(std::to_string(gm->SelectStageNumber));
  AdPlacement::PaceInterstitial();
  if (_textScroll) _textScroll->ScrollToTop();
}

// The section is recorded before the count, so the ending now on show is included. In a case of
// three sections with two already seen, this visit brings the count to 3 and completes the case.
void ItemToolRetryLayer::RecordBadEnding() {
  StageData* stage = CaseFlow::SelectedStage("ItemToolRetryLayer");
  const Section* section = CaseFlow::CurrentSectionData("ItemToolRetryLayer");
  if (!stage || !section) return;
  GameManager::Instance()->SetItemToolBadClearData(stage->StageId, section->SectionID);
  CheckStageComplete(*stage);
}

bool ItemToolRetryLayer::CheckStageComplete(const StageData& stage) {
  auto* gm = GameManager::Instance();
  size_t seen = 0;
  for (const Section& section : stage.Section)
    if (gm->GetItemToolBadClearData(stage.StageId, section.SectionID)) seen += 1;
  // A case without sections has no bad ending to see.
  if (stage.Section.empty() || seen < stage.Section.size()) return false;
  // The record and the log line are written once; later visits to a complete case only return
  // true.
  if (!gm->GetItemToolCompleteData(stage.StageId)) {
    eng::Log("### ItemTool complete : case " + std::to_string(stage.StageId));
    gm->SetItemToolCompleteData(stage.StageId);
  }
  return true;
}

// There are three outcomes. If the interstitial step returns true, no rectangle is scheduled and
// _isShownRectangle is set at once. If rectangles are on, the ad frame shows now and the rectangle
// follows after kRectangleDelay. Otherwise the frame is hidden and the flag is set, so the buttons
// do not wait for a rectangle that is not coming.
void ItemToolRetryLayer::ChooseAd() {
  if (AdPlacement::PaceInterstitial()) {
    _isShownRectangle = true;
  } else if (AdPlacement::IsRectangleOn()) {
    if (_AD) _AD.get()->SetActive(true);
    app().Invoke(&gameObject(), kRectangleDelay, [this, visit = _visit] {
      // Left through the header meanwhile: no rectangle over another screen.
      auto* layers = LayerManager::Instance();
      // The visit number covers leaving and coming back within the delay, when the layer name
      // alone would match again.
      if (visit == _visit && layers && layers->LayerNanme() == gameObject().name()) RetryShowRectangle();
    });
  } else {
    if (_AD) _AD.get()->SetActive(false);
    _isShownRectangle = true;
  }
}

void ItemToolRetryLayer::SetAnswerData() {
  const Section* section = CaseFlow::CurrentSectionData("ItemToolRetryLayer");
  if (!section) return;
  CaseFlow::SetScrollText(_answerText, _textScroll, section->BadAnswer);
  std::string picture = PicturePath(PictureKind::Answer, section->BadAnswerImage);
  // An empty path hides the picture object and leaves its sprite untouched, so an earlier ending's
  // picture does not stay on view.
  if (_answerObj) _answerObj->SetActive(!picture.empty());
  if (_answerImage && !picture.empty()) _answerImage->SetSprite(picture);
  RetryLayer::SetAnswerData();
}

std::string ItemToolRetryLayer::ListLayerName() const { return ItemToolFlow::ListLayerName(); }

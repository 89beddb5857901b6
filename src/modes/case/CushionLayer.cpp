/*
 * Stands between a played section and whatever follows it. Entry settles which ad is shown: a
 * paced interstitial first, then the trap, then the rectangle or the banner. The buttons then
 * record the section and choose the next layer from CurrentSection, which GameManager shares with
 * the play screens. Clear counts and the continue point must therefore be written before
 * CurrentSection moves.
 */
#include "modes/case/CushionLayer.h"

#include <algorithm>

#include "ads/AdPlacement.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/LayerManager.h"
#include "engine/app/App.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"
#include "tracking/MilestoneTracker.h"

void CushionLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_trapBg", _trapBg);
  f.Add("_AD", _AD);
  f.Add("_btnList", _btnList);
  f.Add("_itemObj", _itemObj);
  f.Add("_itemImage", _itemImage);
  f.Add("_answerText", _answerText);
  f.Add("_sectionDoneOnEntry", _sectionDoneOnEntry);
}

void CushionLayer::Awake() {
  // The Yes, No, List and Next controls are bound in the scene.
  auto& o = gameObject();
  o.RegisterMessage("OnPointerClickBtnYes", [this] { OnPointerClickBtnYes(); });
  o.RegisterMessage("OnPointerClickBtnNo", [this] { OnPointerClickBtnNo(); });
  o.RegisterMessage("OnPointerClickBtnList", [this] { OnPointerClickBtnList(); });
  o.RegisterMessage("OnPointerClickBtnNext", [this] { OnPointerClickBtnNext(); });
}

void CushionLayer::Create() {
  LayerBase::Create();
  _trap.Bind(*this, _trapBg.get(), _AD.get());
  SetPointerClick("Trap/btn_close", [this] { OnPointerBtnTrapClose(); });
}

// The trap is reset on each entry, ahead of the ad choice that may start it again.
void CushionLayer::Initialize() {
  LayerBase::Initialize();
  GameManager::Instance()->CheckNetwork();
  _trap.Reset();
  FlowAds::HideBanner();
  MilestoneTracker::OnCushionEntry(MilestoneTracker::CurrentTurnId());
  // The last section is left out because the answer screen finishes it together with the case.
  // CurrentSection does not move here; the Next button does that.
  if (_sectionDoneOnEntry && HasNextSection()) {
    auto* gm = GameManager::Instance();
    gm->AddClearCount(gm->SelectStageNumber, gm->CurrentSection);
    CaseFlow::AdvanceContinuePoint();
    CaseFlow::StoreContinuePoint();
  }
  // When the pacing reports true, the banner takes the place of the ad frame, and neither trap nor
  // rectangle is tried.
  if (AdPlacement::PaceInterstitial()) {
    if (_AD) _AD.get()->SetActive(false);
    FlowAds::ShowBanner();
    return;
  }
  // Any answer but NotDue means that the trap has taken this entry, so the rectangle must stay
  // away.
  if (_trap.Enter() != TrapSequence::Entry::NotDue) return;
  if (AdPlacement::IsRectangleOn()) {
    if (_AD) _AD.get()->SetActive(true);
    // Not once the player has moved on: the rectangle would cover the next screen.
    app().Invoke(&gameObject(), 0.6f, [this] {
      if (LayerManager::Instance()->LayerNanme() == gameObject().name()) ShowRectangle();
    });
  } else {
    if (_AD) _AD.get()->SetActive(false);
    FlowAds::ShowBanner();
  }
}

// The last section goes on to the answer screen, which finishes the case.
bool CushionLayer::HasNextSection() const {
  // With 5 sections, SectionID 4 has a next one and 5 has none. A missing section also counts as
  // none, which sends Next to the answer screen.
  const Section* section = CaseFlow::CurrentSectionData("CushionLayer");
  return section && section->SectionID < CaseFlow::SectionCount();
}

void CushionLayer::ShowRectangle() {
  AdPlacement::DrawAndShowRectangle(RectangleManager::BeforeResult, AdPlacement::Network4::Pangle);
}

// The delay lets the rest of the Yes handler, including StoreContinuePoint, run before the play
// screen enters.
void CushionLayer::SetNextLayer() {
  app().Invoke(&gameObject(), 0.3f, [] { CaseFlow::ChangeLayer("ShindanSummaryPlayLayer", true); });
}

// Same layer as SetNextLayer, but with the header hidden.
void CushionLayer::SetBackLayer() {
  app().Invoke(&gameObject(), 0.3f, [] { CaseFlow::ChangeLayer("ShindanSummaryPlayLayer", false); });
}

void CushionLayer::SetConfirmLayerLayer() {
  app().Invoke(&gameObject(), 0.2f, [] { CaseFlow::ChangeLayer("ConfirmLayer", true); });
}

// Records the section in play, then either moves on to the next or completes the case.
void CushionLayer::OnPointerClickBtnYes() {
  if (_trap.BlocksNext()) return;
  CaseFlow::PlayClick();
  auto* gm = GameManager::Instance();
  // Works on the section in play, so it has to come before CurrentSection changes below.
  CaseFlow::AdvanceContinuePoint();
  CaseFlow::SaveGame();
  gm->AddClearCount(gm->SelectStageNumber, gm->CurrentSection);
  // The remote StageCount can cut a case short. With 10 sections and a StageCount of 8, index 6
  // goes on to 7, while index 7 completes the case. The comparison runs in int64_t so that both
  // counts share one type.
  int32_t limit = std::min<int64_t>(CaseFlow::SectionCount(), RemoteDataManager::GetStatus().StageCount);
  if (gm->CurrentSection + 1 < limit) {
    gm->CurrentSection += 1;
    SetNextLayer();
  } else {
    // Back to the first section, so that the selection does not stay on the final one.
    gm->CurrentSection = 0;
    gm->LevelCompleted(gm->SelectStageNumber);
    SetConfirmLayerLayer();
  }
  // A restart from here on takes up the next question, not the one just confirmed.
  CaseFlow::StoreContinuePoint();
  FlowAds::HideRectangle();
}

// Nothing is recorded and CurrentSection stays, so the play screen returns to the same section.
void CushionLayer::OnPointerClickBtnNo() {
  if (_trap.BlocksNext()) return;
  CaseFlow::PlayClick();
  SetBackLayer();
}

// Unlike the other buttons, this one does not ask the trap.
void CushionLayer::OnPointerClickBtnList() {
  CaseFlow::PlayClick();
  CaseFlow::ChangeLayer("StageSelectLayer", true);
  FlowAds::HideRectangle();
  FlowAds::ShowBanner();
}

void CushionLayer::OnPointerClickBtnNext() {
  if (_trap.BlocksNext()) return;
  CaseFlow::PlayClick();
  FlowAds::HideRectangle();
  FlowAds::ShowBanner();
  auto* gm = GameManager::Instance();
  if (HasNextSection()) {
    // The section just cleared counts now, not only when the whole case is done.
    gm->AddClearCount(gm->SelectStageNumber, gm->CurrentSection);
    // ...and so does the continue point: a restart takes up the next section.
    CaseFlow::AdvanceContinuePoint();
    // Moves only after the clear count and continue point were taken from the old value, and
    // before SaveProgress stores the new state.
    gm->CurrentSection += 1;
    gm->SaveProgress();
    gm->IsNext = true;
    CaseFlow::ChangeLayer("ItemPlayLayer", true);
  } else {
    CaseFlow::ChangeLayer("NextLayer", true);
  }
}

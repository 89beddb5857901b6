/*
 * Supplies the steps a result screen runs on entry and on leaving. EnterResult settles the ads and
 * the trap; the derived screen then records the result and moves the points. These steps read the
 * case and section from GameManager, which must still name the ones just judged.
 */
#include "modes/case/JudgedLayer.h"

#include <algorithm>

#include "ads/AdPlacement.h"
#include "core/GameManager.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"
#include "progress/PointMater.h"
#include "tracking/AnalyticsManager.h"

void JudgedLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_trapBg", _trapBg);
  f.Add("_AD", _AD);
}

void JudgedLayer::Create() {
  LayerBase::Create();
  _btnNext = gameObject().FindByName("btn_next");
  _trap.Bind(*this, _trapBg.get(), _AD.get());
  SetPointerClick("btn_next", [this] { OnPointerClickBtnNext(); });
  SetPointerClick("Trap/btn_close", [this] { OnPointerBtnTrapClose(); });
}

int32_t JudgedLayer::EnterResult() {
  LayerBase::Initialize();
  auto* gm = GameManager::Instance();
  gm->CheckNetwork();
  // A trap left behind on an earlier visit (the header leads away too) must not
  // block this one.
  _trap.Reset();
  if (_AD && ShowsAdFrameOnEntry()) _AD.get()->SetActive(true);
  FlowAds::HideBanner();
  // Unless the trap is not due, it takes over the entry: neither rectangle nor banner follows, and
  // -1 is returned.
  if (_trap.Enter() != TrapSequence::Entry::NotDue) return -1;
  if (AdPlacement::IsRectangleOn()) return AdPlacement::DrawAndShowRectangle(RectangleManager::BeforeResult, RectangleNetwork4());
  // With rectangles off the frame would stand empty, so it goes and the banner hidden above
  // returns.
  if (_AD) _AD.get()->SetActive(false);
  FlowAds::ShowBanner();
  return -1;
}

void JudgedLayer::RecordFirstResult(bool cleared) {
  auto* gm = GameManager::Instance();
  // Case 2, section 3 gives "2_3"; the separator keeps "1_12" apart from "11_2".
  std::string key = std::to_string(gm->SelectStageNumber) + "_" + std::to_string(gm->CurrentSection);
  // A later result does not replace the first: a miss followed by a clear stays false.
  if (gm->_firstCheck.count(key)) return;
  if (cleared) eng::Log(key);
  gm->_firstCheck[key] = cleared;
}

void JudgedLayer::MoveClassPoint(int delta) {
  auto* gm = GameManager::Instance();
  int32_t index = gm->SelectStageNumber;
  if (index < 0 || size_t(index) >= gm->levelSaveDataList.size()) {
    eng::LogWarning(gameObject().name() + ": no save record for case " + std::to_string(index));
    return;
  }
  // Any status but Open ends here, so such a case is neither changed nor saved.
  if (gm->levelSaveDataList[size_t(index)]->status != LevelSaveData::Open) return;
  // With 0 points and a delta of -1, max(0, -1) keeps 0.
  if (MovesClassPoints()) gm->ClassPoint = std::max(0, gm->ClassPoint + delta);
  CaseFlow::SaveGame();
  if (Point) Point->SetParamater(gm->ClassPoint);
}

void JudgedLayer::Leave(const std::string& layer, const std::string& eventKind) {
  CaseFlow::PlayClick();
  CaseFlow::ChangeLayer(layer, true);
  AnalyticsManager::SendStageEvent(eventKind);
}

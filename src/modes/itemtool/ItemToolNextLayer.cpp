/*
 * Builds on the case next screen and adds a button that replays the section just cleared. Entry
 * copies the selected case and section before the base entry work advances them, and the replay
 * button writes those copies back to the GameManager before it changes screens.
 */
#include "modes/itemtool/ItemToolNextLayer.h"

#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"
#include "modes/itemtool/ItemToolFlow.h"

void ItemToolNextLayer::Create() {
  NextLayer::Create();
  // No class-point meter is refreshed on this screen.
  Point = nullptr;
  _btnAgain = gameObject().FindByName("btn_again");
  SetPointerClick("btn_again", [this] { OnPointerClickBtnAgain(); });
}

void ItemToolNextLayer::Initialize() {
  auto* gm = GameManager::Instance();
  _beforeStage = gm->SelectStageNumber;
  _beforeSection = gm->CurrentSection;
  NextLayer::Initialize();
}

void ItemToolNextLayer::OnPointerClickBtnAgain() {
  CaseFlow::PlayClick();
  auto* gm = GameManager::Instance();
  gm->SelectStageNumber = _beforeStage;
  // The name is the case number as text, so it has to be restored together with the number.
  gm->SelectStageName = std::to_string(_beforeStage);
  gm->CurrentSection = _beforeSection;
  FlowAds::HideRectangle();
  FlowAds::ShowBanner();
  // ItemToolPlayLayer reads this flag on entry and turns play on at once.
  gm->IsRetry = true;
  gm->IsNext = false;
  CaseFlow::ChangeLayer(CaseFlow::PlayLayerName(), true);
}

std::string ItemToolNextLayer::ListLayerName() const { return ItemToolFlow::ListLayerName(); }

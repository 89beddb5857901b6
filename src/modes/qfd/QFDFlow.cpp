#include "modes/qfd/QFDFlow.h"

#include "core/GameManager.h"

namespace QFDFlow {

std::string PlayLayerForSection(int32_t section) { return section == kToolSection ? kToolLayer : kPlayLayer; }

std::string CurrentPlayLayer() { return PlayLayerForSection(GameManager::Instance()->CurrentSection); }

std::string ClearCountText() {
  auto* gm = GameManager::Instance();
  return "<size=50>" + std::to_string(gm->GetAllClearCount()) + "</size>     " + std::to_string(gm->GetAllStageCount());
}

bool IsCaseStart(const std::string& prevLayer) { return prevLayer == kListLayer || prevLayer == kTopLayer; }

}  // namespace QFDFlow

#include "ads/AdPlacement.h"
#include "ads/TrapSequence.h"
#include "engine/scene/GameObject.h"
#include "modes/case/FlowAds.h"

int32_t QFDFlow::EnterJudged(TrapSequence& trap, eng::GameObject* adFrame) {
  GameManager::Instance()->CheckNetwork();
  // A trap left behind on an earlier visit must not block this one.
  trap.Reset();
  FlowAds::HideBanner();
  if (trap.Enter() != TrapSequence::Entry::NotDue) return -1;
  if (AdPlacement::IsRectangleOn())
    return AdPlacement::DrawAndShowRectangle(RectangleManager::BeforeResult, AdPlacement::Network4::Adg);
  if (adFrame) adFrame->SetActive(false);
  FlowAds::ShowBanner();
  return -1;
}

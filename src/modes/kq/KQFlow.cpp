#include "modes/kq/KQFlow.h"

#include "ads/AdPlacement.h"
#include "ads/TrapSequence.h"
#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "modes/case/FlowAds.h"

int32_t KQFlow::EnterJudged(TrapSequence& trap, eng::GameObject* adFrame) {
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

/*
 * Varies the clear screen for families that supply their own following layer. Entry records the
 * right answer and plays burst and sound; Next clears the rectangle, restores the banner and
 * changes layer.
 */
#include "modes/case/FamilyClearLayer.h"

#include "core/ParticleManager.h"
#include "engine/app/App.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"
#include "tracking/AnalyticsManager.h"

void FamilyClearLayer::Create() {
  ClearLayer::Create();
  // The trap leaves the ad frame as it is.
  _trap.Bind(*this, _trapBg.get(), nullptr);
  // Matches the trap to the network that RectangleNetwork4 gives for the rectangle.
  _trap.SetNetwork4(TrapSequence::Network4::Adg);
}

void FamilyClearLayer::Initialize() {
  EnterResult();
  RecordFirstResult(true);
  if (useParticle)
    app().Invoke(&gameObject(), 0.1f, [this] {
      if (ParticleManager::Exists()) ParticleManager::Instance()->PlayParticle("clear", CaseFlow::kClearBurstPosition, ParticleScale);
    });
  CaseFlow::PlaySound("stage_clear");
}

// The family is asked only when the cushion screen is off.
std::string FamilyClearLayer::NextLayerName() const {
  return useCushionLayer ? "CushionLayer" : FamilyNextLayer();
}

// Does the leaving steps itself and sends the event last.
void FamilyClearLayer::OnPointerClickBtnNext() {
  if (_trap.BlocksNext()) return;
  CaseFlow::PlayClick();
  FlowAds::HideRectangle();
  FlowAds::ShowBanner();
  CaseFlow::ChangeLayer(NextLayerName(), true);
  AnalyticsManager::SendStageEvent("Clear");
}

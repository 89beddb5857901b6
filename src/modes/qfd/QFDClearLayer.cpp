/*
 * Records a clear on entry, with a sound and an optional particle burst, and leads on when Next is
 * tapped. The trap bound in Create can hold Next back.
 */
#include "modes/qfd/QFDClearLayer.h"

#include "core/ParticleManager.h"
#include "engine/app/App.h"
#include "modes/case/CaseFlow.h"
#include "modes/case/FlowAds.h"
#include "modes/qfd/QFDFlow.h"
#include "tracking/AnalyticsManager.h"

void QFDClearLayer::Create() {
  ClearLayer::Create();
  // The trap leaves the ad frame as it is.
  _trap.Bind(*this, _trapBg.get(), nullptr);
  _trap.SetNetwork4(TrapSequence::Network4::Adg);
}

void QFDClearLayer::Initialize() {
  EnterResult();
  RecordFirstResult(true);
  if (useParticle)
    app().Invoke(&gameObject(), 0.1f, [this] {
      // Checked when the delay ends, not on entry, so the burst is skipped if no manager exists by
      // then.
      if (ParticleManager::Exists()) ParticleManager::Instance()->PlayParticle("clear", CaseFlow::kClearBurstPosition, ParticleScale);
    });
  CaseFlow::PlaySound("stage_clear");
}

void QFDClearLayer::OnPointerClickBtnNext() {
  if (_trap.BlocksNext()) return;
  CaseFlow::PlayClick();
  // Ads are switched before the layer change: the rectangle goes, the banner comes.
  FlowAds::HideRectangle();
  FlowAds::ShowBanner();
  CaseFlow::ChangeLayer(useCushionLayer ? "CushionLayer" : QFDFlow::kNextLayer, true);
  AnalyticsManager::SendStageEvent("Clear");
}

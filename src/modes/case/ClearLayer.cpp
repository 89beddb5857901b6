/*
 * Enters the result, records it as right, then plays the burst and sound and moves the class point
 * up by one. Next leaves through the step shared with the other judged screens.
 */
#include "modes/case/ClearLayer.h"

#include "core/GameManager.h"
#include "core/ParticleManager.h"
#include "engine/app/App.h"
#include "modes/case/CaseFlow.h"

void ClearLayer::DeclareFields(eng::FieldSet& f) {
  JudgedLayer::DeclareFields(f);
  f.Add("useCushionLayer", useCushionLayer);
  f.Add("useParticle", useParticle);
  f.Add("ParticleScale", ParticleScale);
}

void ClearLayer::Initialize() {
  EnterResult();
  RecordFirstResult(true);
  if (useParticle)
    app().Invoke(&gameObject(), 0.1f, [this] {
      if (ParticleManager::Exists()) ParticleManager::Instance()->PlayParticle("clear", CaseFlow::kClearBurstPosition, ParticleScale);
    });
  CaseFlow::PlaySound("stage_clear");
  MoveClassPoint(+1);
}

void ClearLayer::OnPointerClickBtnNext() {
  // While the trap holds Next back, the tap has no effect at all.
  if (_trap.BlocksNext()) return;
  Leave(useCushionLayer ? "CushionLayer" : "NextLayer", "Clear");
}

/*
 * Varies the miss screen: entry records a wrong answer and counts the miss, and Next asks the
 * family for its retry layer.
 */
#include "modes/case/FamilyMissLayer.h"

#include "core/GameManager.h"
#include "modes/case/CaseFlow.h"

// Goes straight to JudgedLayer, so fields that MissLayer declares itself are not added.
void FamilyMissLayer::DeclareFields(eng::FieldSet& f) { JudgedLayer::DeclareFields(f); }

void FamilyMissLayer::Create() {
  MissLayer::Create();
  _trap.Bind(*this, _trapBg.get(), nullptr);
  _trap.SetNetwork4(TrapSequence::Network4::Adg);
}

void FamilyMissLayer::Initialize() {
  // Passes on the network that EnterResult returns, before the result is recorded.
  OnRectangleDrawn(EnterResult());
  RecordFirstResult(false);
  GameManager::Instance()->StageMissCount += 1;
  CaseFlow::PlaySound("stage_failure");
}

void FamilyMissLayer::OnPointerClickBtnNext() {
  if (_trap.BlocksNext()) return;
  Leave(FamilyRetryLayer(), "Miss");
}

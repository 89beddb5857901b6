/*
 * Records a miss on entry and leads on to the retry screen when Next is tapped.
 */
#include "modes/qfd/QFDMissLayer.h"

#include "core/GameManager.h"
#include "modes/case/CaseFlow.h"
#include "modes/qfd/QFDFlow.h"

void QFDMissLayer::DeclareFields(eng::FieldSet& f) { JudgedLayer::DeclareFields(f); }

void QFDMissLayer::Create() {
  MissLayer::Create();
  _trap.Bind(*this, _trapBg.get(), nullptr);
  _trap.SetNetwork4(TrapSequence::Network4::Adg);
}

void QFDMissLayer::Initialize() {
  EnterResult();
  RecordFirstResult(false);
  // Counts each entry to this screen, so repeated misses add up.
  GameManager::Instance()->StageMissCount += 1;
  CaseFlow::PlaySound("stage_failure");
}

void QFDMissLayer::OnPointerClickBtnNext() {
  // While the trap blocks Next, the tap has no effect.
  if (_trap.BlocksNext()) return;
  Leave(QFDFlow::kRetryLayer, "Miss");
}

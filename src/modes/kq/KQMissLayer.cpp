#include "modes/kq/KQMissLayer.h"

#include "core/GameManager.h"
#include "modes/case/CaseFlow.h"
#include "modes/kq/KQFlow.h"

void KQMissLayer::DeclareFields(eng::FieldSet& f) { JudgedLayer::DeclareFields(f); }

void KQMissLayer::Create() {
  MissLayer::Create();
  _trap.Bind(*this, _trapBg.get(), nullptr);
  _trap.SetNetwork4(TrapSequence::Network4::Adg);
}

void KQMissLayer::Initialize() {
  int32_t network = EnterResult();
  if (network >= 0) eng::Log("### Miss Rectangle = " + std::to_string(network));
  RecordFirstResult(false);
  GameManager::Instance()->StageMissCount += 1;
  CaseFlow::PlaySound("stage_failure");
}

void KQMissLayer::OnPointerClickBtnNext() {
  if (_trap.BlocksNext()) return;
  Leave(KQFlow::kRetry, "Miss");
}

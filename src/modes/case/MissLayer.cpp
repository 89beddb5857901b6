/*
 * Turns a wrong answer into a recorded miss and one class point less, then sends Next on to the
 * retry or the answer.
 */
#include "modes/case/MissLayer.h"

#include "core/GameManager.h"
#include "modes/case/CaseFlow.h"

void MissLayer::DeclareFields(eng::FieldSet& f) {
  JudgedLayer::DeclareFields(f);
  f.Add("_nextNextLayer", _nextNextLayer);
}

void MissLayer::Initialize() {
  EnterResult();
  RecordFirstResult(false);
  GameManager::Instance()->StageMissCount += 1;
  CaseFlow::PlaySound("stage_failure");
  MoveClassPoint(-1);
}

void MissLayer::OnPointerClickBtnNext() {
  // While the trap blocks, the click is dropped before any sound, layer change or event.
  if (_trap.BlocksNext()) return;
  Leave(_nextNextLayer ? "NextLayer" : "RetryLayer", "Miss");
}

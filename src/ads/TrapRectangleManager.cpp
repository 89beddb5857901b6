#include "ads/TrapRectangleManager.h"

TrapRectangleManager::TrapRectangleManager() : AdmobTrapRectangle(*this, Unit{"1st", 1, true, true}) {}

void TrapRectangleManager::Awake() {
  if (!RegisterInstance()) return;
  TakeIdsFromSettings();
}

void TrapRectangleManager::OnDestroy() {
  ReleaseView();
  ReleaseInstance();
}

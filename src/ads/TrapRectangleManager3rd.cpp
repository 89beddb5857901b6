#include "ads/TrapRectangleManager3rd.h"

TrapRectangleManager3rd::TrapRectangleManager3rd() : AdmobTrapRectangle(*this, Unit{"3rd", 3, false, false}) {}

void TrapRectangleManager3rd::Awake() {
  if (!RegisterInstance()) return;
  TakeIdsFromSettings();
}

void TrapRectangleManager3rd::OnDestroy() {
  ReleaseView();
  ReleaseInstance();
}

#include "ads/TrapRectangleManager2nd.h"

TrapRectangleManager2nd::TrapRectangleManager2nd() : AdmobTrapRectangle(*this, Unit{"2nd", 2, false, false}) {}

void TrapRectangleManager2nd::Awake() {
  if (!RegisterInstance()) return;
  TakeIdsFromSettings();
}

void TrapRectangleManager2nd::OnDestroy() {
  ReleaseView();
  ReleaseInstance();
}

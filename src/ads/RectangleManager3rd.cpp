#include "ads/RectangleManager3rd.h"

RectangleManager3rd::RectangleManager3rd() : AdmobRectangle(*this, Unit{"3rd", 3}) {}

void RectangleManager3rd::Awake() {
  if (RegisterInstance()) TakeIdsFromSettings();
}

void RectangleManager3rd::OnDestroy() {
  ReleaseView();
  ReleaseInstance();
}

#include "ads/RectangleManager2nd.h"

RectangleManager2nd::RectangleManager2nd() : AdmobRectangle(*this, Unit{"2nd", 2}) {}

void RectangleManager2nd::Awake() {
  if (RegisterInstance()) TakeIdsFromSettings();
}

void RectangleManager2nd::OnDestroy() {
  ReleaseView();
  ReleaseInstance();
}

#include "ads/PangleManager2nd.h"

PangleManager2nd::PangleManager2nd() : PangleExpressBanner("Pangle 2nd") {}

void PangleManager2nd::Awake() {
  if (RegisterInstance()) TakeIdsFromSettings();
}

void PangleManager2nd::OnDestroy() {
  Release();
  ReleaseInstance();
}

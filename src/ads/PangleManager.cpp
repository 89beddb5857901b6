#include "ads/PangleManager.h"

PangleManager::PangleManager() : PangleExpressBanner("Pangle") {}

void PangleManager::Awake() {
  if (RegisterInstance()) TakeIdsFromSettings();
}

void PangleManager::OnDestroy() {
  Release();
  ReleaseInstance();
}

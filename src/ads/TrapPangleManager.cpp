#include "ads/TrapPangleManager.h"

TrapPangleManager::TrapPangleManager() : PangleExpressBanner("Pangle Trap", eng::AdViewPosition::Center) {}

void TrapPangleManager::Awake() {
  if (RegisterInstance()) TakeIdsFromSettings();
}

void TrapPangleManager::OnDestroy() {
  Release();
  ReleaseInstance();
}

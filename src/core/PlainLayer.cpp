/*
 * Leads back to TopLayer from its own optional btn_back and from UIManager's back button, which
 * Initialize binds again for this screen.
 */
#include "core/PlainLayer.h"

#include "core/LayerManager.h"
#include "core/UIManager.h"

void PlainLayer::Create() {
  LayerBase::Create();
  if (gameObject().Find("btn_back"))
    SetPointerClick("btn_back", [] { LayerManager::Instance()->ChangeLayer("TopLayer", false); });
}

void PlainLayer::Initialize() {
  LayerBase::Initialize();
  UIManager::Instance()->CallbackBtnBack([] { LayerManager::Instance()->ChangeLayer("TopLayer", false); });
}

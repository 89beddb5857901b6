#include "core/ProfileLayer.h"

#include "core/LayerManager.h"
#include "core/UIManager.h"
#include "engine/scene/FieldSet.h"
#include "engine/ui/ScrollRect.h"

void ProfileLayer::DeclareFields(eng::FieldSet& f) {
  LayerBase::DeclareFields(f);
  f.Add("_isFirstOpen", _isFirstOpen);
}

void ProfileLayer::Create() {
  LayerBase::Create();
  // The title enters the profile without the header: its own back button returns.
  if (gameObject().Find("btn_back"))
    SetPointerClick("btn_back", [] { LayerManager::Instance()->SetLayer("TopLayer"); });
}

void ProfileLayer::Initialize() {
  LayerBase::Initialize();
  // The header's back button leads to the screen the profile was opened from.
  UIManager::Instance()->CallbackBtnBack([] {
    auto* layers = LayerManager::Instance();
    layers->SetLayer(layers->PrevLayerName().empty() ? "TopLayer" : layers->PrevLayerName());
  });
  if (auto* scroll = gameObject().GetComponentInChildren<eng::ScrollRect>(true)) scroll->ScrollToTop();
}

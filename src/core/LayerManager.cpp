/*
 * Registers the screens by object name and switches between them. Initialize creates the fade,
 * then each screen, and enters the first usable one; later switches end in SetLayer, directly or
 * when there is no fade. The dictionary filled at start-up is what all lookups by name rely on.
 */
#include "core/LayerManager.h"

#include "core/FadeLayer.h"
#include "core/LayerBase.h"
#include "core/ScreenLayoutCheck.h"
#include "engine/scene/GameObject.h"

namespace {
// The component is looked up by the object's own name, so renaming a layer object without its
// class makes this return null.
LayerBase* ScreenOf(eng::GameObject* obj) {
  return obj ? dynamic_cast<LayerBase*>(obj->GetComponentByTypeName(obj->name())) : nullptr;
}
}  // namespace

void LayerManager::DeclareFields(eng::FieldSet& f) {
  f.Add("_layers", _layers);
  f.Add("_fade", _fade);
}

void LayerManager::Initialize() {
  if (auto* fade = _fade ? _fade.get()->GetComponent<FadeLayer>() : nullptr) fade->Create();
  std::string first;
  for (auto& ref : _layers) {
    eng::GameObject* obj = ref.get();
    LayerBase* screen = ScreenOf(obj);
    if (!screen) {
      eng::LogError("LayerManager: '" + (obj ? obj->Path() : ref.path) + "' has no screen component named after it");
      continue;
    }
    screen->Create();
    _layersDictionary[obj->name()] = obj;
    obj->SetActive(false);
    if (first.empty()) first = obj->name();
  }
  if (!first.empty()) SetLayer(first);
}

void LayerManager::SetLayer(const std::string& name) {
  auto it = _layersDictionary.find(name);
  if (it == _layersDictionary.end()) {
    eng::LogError("LayerManager: no layer named \"" + name + "\"");
    // An unknown name leaves the current layer and both stored names as they were.
    return;
  }
  // The names change before the screen's Initialize runs, so code called from there already sees
  // the new current layer.
  _prevLayerName = _layerName;
  _layerName = name;
  for (auto& [n, obj] : _layersDictionary) obj->SetActive(false);
  ScreenOf(it->second)->Initialize();
  ScreenLayoutCheck::CheckLayerSoon(*this, name);
}

void LayerManager::ChangeLayer(const std::string& name, bool dispLayer) {
  // Without a FadeLayer the switch happens at once and dispLayer has no effect.
  if (auto* fade = _fade ? _fade.get()->GetComponent<FadeLayer>() : nullptr) fade->CrossFade(name, dispLayer);
  else SetLayer(name);
}

void LayerManager::PreInitialize(const std::string& name) {
  if (LayerBase* screen = GetLayer(name)) screen->PreInitialize();
}

LayerBase* LayerManager::GetLayer(const std::string& layerName) {
  auto it = _layersDictionary.find(layerName);
  return it == _layersDictionary.end() ? nullptr : ScreenOf(it->second);
}

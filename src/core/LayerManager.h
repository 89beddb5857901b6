// The screens: registered at start-up, one active at a time, switched by name
// at once (SetLayer) or behind the cover (ChangeLayer).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/scene/FieldSet.h"

class LayerBase;
class FadeLayer;

class LayerManager : public Singleton<LayerManager> {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_layers", "_fade"
  void Initialize();
  void SetLayer(const std::string& name);
  void ChangeLayer(const std::string& name, bool dispLayer);
  void PreInitialize(const std::string& name);
  LayerBase* GetLayer(const std::string& layerName);
  const std::string& LayerNanme() const { return _layerName; }
  const std::string& PrevLayerName() const { return _prevLayerName; }

 private:
  std::vector<eng::ObjectRef> _layers;
  eng::ObjectRef _fade;
  std::map<std::string, eng::GameObject*> _layersDictionary;
  std::string _layerName, _prevLayerName;
};

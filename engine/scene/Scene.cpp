/*
 * Takes the components of one object tree through Awake, OnEnable, Start, Update, OnDisable and
 * OnDestroy. Flags on each component record which steps it has had, so a repeated wake, enable or
 * disable does nothing. Begin wakes the tree, Update runs outstanding Starts before the Updates,
 * and Destroy only marks and queues an object until EndFrame takes it out of the tree. Shutdown
 * empties the tree once and for good.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

Scene::Scene() : _root(std::make_unique<GameObject>("", this)) {}

Scene::~Scene() { Shutdown(); }

GameObject* Scene::FindPath(std::string_view path) const { return _root->Find(path); }

GameObject* Scene::Find(std::string_view name) const { return _root->FindByName(name); }

void Scene::AwakeComponent(Component& c) {
  if (c._awoken) return;
  c._awoken = true;
  c.Awake();
}

void Scene::EnableComponent(Component& c) {
  // Awake must have run first, and _enabledNotified pairs the calls: OnDisable reaches only a
  // component that got OnEnable.
  if (!c._awoken || !c._enabled || c._enabledNotified || c._gameObject->_destroyed) return;
  c._enabledNotified = true;
  c.OnEnable();
}

void Scene::DisableComponent(Component& c) {
  if (!c._enabledNotified) return;
  c._enabledNotified = false;
  c.OnDisable();
}

void Scene::AwakeSubtree(GameObject& obj) {
  std::vector<Component*> all;
  // Collected up front, so an Awake that adds objects does not disturb the walk, and each
  // collected component is awake before the first OnEnable.
  obj.ForEachComponentDepthFirst([&](Component& c) { all.push_back(&c); });
  for (auto* c : all) AwakeComponent(*c);
  for (auto* c : all)
    if (c->_gameObject->activeInHierarchy()) EnableComponent(*c);
}

void Scene::Begin() {
  if (_live) return;
  // Set before waking, so code run from Awake already sees a live scene.
  _live = true;
  AwakeSubtree(*_root);
}

void Scene::StartPending(GameObject& obj, std::vector<Component*>& out) {
  if (!obj._active || obj._destroyed) return;
  for (auto& c : obj._components)
    if (c->_enabled && !c->_started) out.push_back(c.get());
  for (size_t i = 0; i < obj._children.size(); ++i) StartPending(*obj._children[i], out);
}

void Scene::UpdateObject(GameObject& obj) {
  if (!obj._active || obj._destroyed) return;
  // Indexed, with the size read anew on each pass, because an Update may add components and
  // invalidate iterators.
  for (size_t i = 0; i < obj._components.size(); ++i) {
    Component* c = obj._components[i].get();
    if (c->_enabled && c->_started) c->Update();
  }
  for (size_t i = 0; i < obj._children.size(); ++i) UpdateObject(*obj._children[i]);
}

void Scene::Update() {
  if (!_live) return;
  std::vector<Component*> starts;
  StartPending(*_root, starts);
  for (auto* c : starts) {
    if (c->_started) continue;
    // Set before the call. A component added by some Start was not collected, so its own Start
    // waits for the next Update.
    c->_started = true;
    c->Start();
  }
  UpdateObject(*_root);
}

void Scene::Destroy(GameObject* obj) {
  if (!obj || obj == _root.get() || obj->_destroyed) return;
  obj->_destroyed = true;
  _pendingDestroy.push_back(obj);
}

void Scene::DestroySubtree(GameObject& obj) {
  obj._destroyed = true;  // no lookup finds it while its components go
  // Children go before their parent's components, and listeners hear of an object after its
  // components had OnDestroy.
  for (size_t i = 0; i < obj._children.size(); ++i) DestroySubtree(*obj._children[i]);
  for (auto& c : obj._components) {
    DisableComponent(*c);
    if (c->_awoken) c->OnDestroy();
  }
  for (auto& l : _destroyListeners) l(obj);
}

void Scene::EndFrame() {
  while (!_pendingDestroy.empty()) {
    // An OnDestroy may queue further objects. They land in the emptied member list and are handled
    // by another round of the outer loop.
    auto pending = std::move(_pendingDestroy);
    _pendingDestroy.clear();
    for (GameObject* obj : pending) {
      // A parent destroyed in the same frame takes the child with it.
      bool underDestroyed = false;
      for (GameObject* p = obj->_parent; p && !underDestroyed; p = p->_parent) underDestroyed = p->_destroyed;
      if (underDestroyed) continue;
      DestroySubtree(*obj);
      auto& siblings = obj->_parent->_children;
      siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [obj](auto& c) { return c.get() == obj; }),
                     siblings.end());
      MarkVisualChange();
    }
  }
}

void Scene::SendApplicationPause(bool paused) {
  std::vector<Component*> all;
  _root->ForEachComponentDepthFirst([&](Component& c) { all.push_back(&c); });
  for (auto* c : all)
    if (c->_awoken) c->OnApplicationPause(paused);
}

void Scene::Shutdown() {
  if (_shutDown) return;
  _shutDown = true;
  // Components of a scene that never began are freed without OnDisable or OnDestroy.
  if (_live) DestroySubtree(*_root);
  _pendingDestroy.clear();
  _root->_children.clear();
  _root->_components.clear();
  _root->_found.clear();
  _live = false;
}

GameObject* Scene::Instantiate(const std::string& prefab, GameObject* parent) {
  if (!_instantiator) {
    LogError("Instantiate '" + prefab + "': this scene has no prefab loader");
    return nullptr;
  }
  GameObject* obj = nullptr;
  {
    // The scope closes before AwakeSubtree, so building() no longer counts this build when
    // components wake. In a scene that is not live yet, waking is left to Begin.
    BuildScope scope(*this);
    obj = _instantiator(prefab, parent ? parent : _root.get());
  }
  if (obj && _live) AwakeSubtree(*obj);
  return obj;
}

}  // namespace eng

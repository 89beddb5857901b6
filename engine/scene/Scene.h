// engine/scene: one scene tree and the lifecycle of its components.
// The scene never knows the game: component types come from the registry.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {

class App;

class Scene {
 public:
  Scene();
  ~Scene();  // destroys every object (OnDisable, OnDestroy) unless Shutdown ran

  // The invisible root; the scene's top objects (Canvas, managers) are its children.
  GameObject& root() { return *_root; }
  App* app() const { return _app; }
  void SetApp(App* app) { _app = app; }
  // Name of the scene file, for messages.
  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // "Canvas/Layers/TopLayer": path from the root (the root itself is not named).
  GameObject* FindPath(std::string_view path) const;
  // First object of that name anywhere (depth first).
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = true) const {
    return _root->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    Collect<T>(*_root, out);
    return out;
  }

  // Wakes every component of the loaded tree (Awake, then OnEnable where active).
  void Begin();
  bool live() const { return _live; }
  // Shutdown has begun: components are being destroyed.
  bool shuttingDown() const { return _shutDown; }
  // While a template is being built, its components wake only once the whole
  // tree is there (Instantiate wakes the subtree at the end).
  bool building() const { return _building > 0; }
  struct BuildScope {
    explicit BuildScope(Scene& s) : scene(s) { ++scene._building; }
    ~BuildScope() { --scene._building; }
    Scene& scene;
  };
  // Runs pending Starts, then Update of every active component, depth first.
  void Update();
  // Destroy takes effect at EndFrame (also for children).
  void Destroy(GameObject* obj);
  void EndFrame();
  // Sends OnApplicationPause to every component.
  void SendApplicationPause(bool paused);
  // OnDisable/OnDestroy for everything, in depth-first order; the tree stays empty.
  void Shutdown();

  // Builds a template (prefab file under the assets folder) under `parent`.
  using Instantiator = std::function<GameObject*(const std::string& prefab, GameObject* parent)>;
  void SetInstantiator(Instantiator fn) { _instantiator = std::move(fn); }
  GameObject* Instantiate(const std::string& prefab, GameObject* parent);
  // Wakes a subtree built while the scene is live (Instantiate does this).
  void AwakeSubtree(GameObject& obj);

  // Called for every object of a destroyed subtree, before it is freed.
  using DestroyListener = std::function<void(GameObject&)>;
  void AddDestroyListener(DestroyListener fn) { _destroyListeners.push_back(std::move(fn)); }

  void MarkVisualChange() { _visualChange = true; }
  bool TakeVisualChange() { bool v = _visualChange; _visualChange = false; return v; }

 private:
  friend class GameObject;
  template <class T>
  static void Collect(GameObject& o, std::vector<T*>& out) {
    for (auto& c : o.components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : o.children()) Collect<T>(*ch, out);
  }
  void AwakeComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void DestroySubtree(GameObject& obj);
  void UpdateObject(GameObject& obj);
  void StartPending(GameObject& obj, std::vector<Component*>& out);

  std::unique_ptr<GameObject> _root;
  App* _app = nullptr;
  std::string _name;
  bool _live = false;
  int _building = 0;
  bool _shutDown = false;
  bool _visualChange = true;
  std::vector<GameObject*> _pendingDestroy;
  std::vector<DestroyListener> _destroyListeners;
  Instantiator _instantiator;
};

}  // namespace eng

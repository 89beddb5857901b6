// engine/scene: the object tree. Every GameObject has a name, an active flag,
// owned children in draw order, owned components and a RectTransform.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace eng {

class Scene;

class GameObject {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Scene& scene() const { return *_scene; }
  RectTransform& rect() { return _rect; }
  const RectTransform& rect() const { return _rect; }

  bool activeSelf() const { return _active; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsSceneRoot() const { return _parent == nullptr; }
  bool IsDestroyed() const { return _destroyed; }

  GameObject* parent() const { return _parent; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
  size_t childCount() const { return _children.size(); }
  GameObject* child(size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }
  GameObject* AddChild(std::string name);
  // Moves this object under `parent` (at `index`, or last).
  void SetParent(GameObject* parent, int index = -1);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // Path below this object: "Title/txt_title". Empty path is this object.
  GameObject* Find(std::string_view path) const;
  // First object named `name` in this subtree (depth first, this object included).
  GameObject* FindByName(std::string_view name) const;
  // Path from the scene root: "Canvas/Layers/TopLayer".
  std::string Path() const;

  // The first component that is a T, or null.
  template <class T>
  T* GetComponent() const {
    const std::vector<void*>& all = ComponentsThatAre<T>();
    return all.empty() ? nullptr : static_cast<T*>(all.front());
  }
  // Calls fn(T&) for each component that is a T, in order. The list is looked up
  // again for each: fn may ask this object for other components.
  template <class T, class Fn>
  void ForEachComponentThatIs(Fn&& fn) const {
    for (size_t i = 0; i < ComponentsThatAre<T>().size(); ++i) fn(*static_cast<T*>(ComponentsThatAre<T>()[i]));
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (_destroyed) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : _children)
      if (includeInactive || ch->activeSelf())
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), typeid(T).name());
    return raw;
  }
  // Component whose registered type name is `typeName` (scene types), or null.
  Component* GetComponentByTypeName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  // Attaches a component built elsewhere (the scene loader); runs Awake when the
  // object already lives in a started scene.
  Component* AttachComponent(std::unique_ptr<Component> c, std::string typeName);
  // Puts `c` in the place of `old`, which goes (the scene loader, for a variant that
  // gives an object another component). Null, and nothing changes, when `old` is not
  // this object's or has already woken.
  Component* ReplaceComponent(const Component& old, std::unique_ptr<Component> c, std::string typeName);

  // Messages by name: a component registers a handler, SendMessage calls every
  // handler of that name on this object. Returns whether any ran.
  void RegisterMessage(std::string name, std::function<void()> handler);
  bool SendMessage(std::string_view name);

  // Any change that may alter what is drawn.
  void MarkVisualChange();

 private:
  friend class Scene;
  void PropagateActive(bool wasActive);
  void ForEachComponentDepthFirst(const std::function<void(Component&)>& fn);
  // What an object answers is kept per type until its components change: the draw
  // asks every object for its group, mask and graphics each frame, and a
  // dynamic_cast that fails walks the whole class tree.
  template <class T>
  const std::vector<void*>& ComponentsThatAre() const {
    const std::type_info* type = &typeid(T);
    for (const FoundComponents& f : _found)
      if (f.type == type) return f.components;
    std::vector<void*> all;
    for (auto& c : _components)
      if (T* t = dynamic_cast<T*>(c.get())) all.push_back(t);
    return _found.emplace_back(FoundComponents{type, std::move(all)}).components;
  }

  std::string _name;
  Scene* _scene;
  GameObject* _parent = nullptr;
  bool _active = true;
  bool _destroyed = false;
  RectTransform _rect;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  struct FoundComponents {
    const std::type_info* type;
    std::vector<void*> components;  // the T* themselves: T may be an interface, not a Component
  };
  mutable std::vector<FoundComponents> _found;  // emptied whenever _components changes
  std::multimap<std::string, std::function<void()>, std::less<>> _messages;
};

}  // namespace eng

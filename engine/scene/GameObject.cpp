/*
 * Keeps the object tree, in which a parent owns its children and each child points back to it.
 * SetActive and SetParent note whether the object was active in the hierarchy, make the change,
 * then let PropagateActive have the scene enable or disable the components below if that state
 * flipped. Component lookups are cached per type, so whatever changes the component list must also
 * empty that cache.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace eng {

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene), _rect(this) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->_parent)
    if (!o->_active) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_active == active) return;
  // Must be read before the flag changes. Under an inactive parent it is false both before and
  // after, so no component is notified.
  bool was = activeInHierarchy();
  _active = active;
  MarkVisualChange();
  PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
  if (!_scene->live()) return;
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  ForEachComponentDepthFirst([&](Component& c) {
    if (!c.gameObject().activeInHierarchy() && now) return;  // inactive below stays off
    if (now) _scene->EnableComponent(c);
    else _scene->DisableComponent(c);
  });
}

void GameObject::ForEachComponentDepthFirst(const std::function<void(Component&)>& fn) {
  // Both loops go by index and read the size again each time, since a callback may add components
  // or children and an iterator would not survive the vector growing.
  for (size_t i = 0; i < _components.size(); ++i) fn(*_components[i]);
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->ForEachComponentDepthFirst(fn);
}

GameObject* GameObject::AddChild(std::string name) {
  _children.push_back(std::make_unique<GameObject>(std::move(name), _scene));
  _children.back()->_parent = this;
  MarkVisualChange();
  return _children.back().get();
}

void GameObject::SetParent(GameObject* parent, int index) {
  // A null parent or an object without a parent changes nothing; the present parent means only a
  // reorder.
  if (!parent || parent == _parent || !_parent) {
    if (parent == _parent && parent) SetSiblingIndex(index);
    return;
  }
  // Walking up from the new parent and meeting this object means the move would close a ring, cut
  // off from the root and owning itself.
  for (GameObject* p = parent; p; p = p->_parent)
    if (p == this) { LogError("SetParent: '" + Path() + "' cannot move below itself"); return; }
  bool was = activeInHierarchy();
  auto& siblings = _parent->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  // Ownership is taken out first, as erasing a slot that still held the object would destroy it.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  auto& dest = parent->_children;
  if (index < 0 || index > int(dest.size())) index = int(dest.size());
  dest.insert(dest.begin() + index, std::move(self));
  _parent = parent;
  MarkVisualChange();
  // A move between two active parents leaves the state as it was, so no OnDisable or OnEnable
  // follows.
  PropagateActive(was);
}

int GameObject::SiblingIndex() const {
  if (!_parent) return 0;
  auto& s = _parent->_children;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return int(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& s = _parent->_children;
  int cur = SiblingIndex();
  std::unique_ptr<GameObject> self = std::move(s[cur]);
  s.erase(s.begin() + cur);
  // The index counts places after the object has been taken out: in A, B, C, moving A to 1 gives
  // B, A, C. A negative or too large index means last.
  if (index < 0 || index > int(s.size())) index = int(s.size());
  s.insert(s.begin() + index, std::move(self));
  MarkVisualChange();
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    // Each part of the path is matched against direct children only, and the first one not
    // destroyed wins, so a destroyed object does not hide a later one of the same name.
    for (auto& c : cur->_children)
      if (!c->_destroyed && c->_name == part) { next = c.get(); break; }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindByName(std::string_view name) const {
  if (_name == name && !_destroyed) return const_cast<GameObject*>(this);
  for (auto& c : _children)
    if (auto* f = c->FindByName(name)) return f;
  return nullptr;
}

std::string GameObject::Path() const {
  // The root's name is left out, so a path from here can be given to Find on the root.
  if (!_parent) return "";
  std::string up = _parent->Path();
  return up.empty() ? _name : up + "/" + _name;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (auto& c : _components)
    if (c->_typeName == typeName) return c.get();
  return nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, std::string typeName) {
  c->_gameObject = this;
  c->_typeName = std::move(typeName);
  Component* raw = c.get();
  _components.push_back(std::move(c));
  // Emptied before Awake runs, so a lookup made from there already finds the new component.
  _found.clear();
  if (_scene->live() && !_scene->building()) {
    _scene->AwakeComponent(*raw);
    if (activeInHierarchy()) _scene->EnableComponent(*raw);
  }
  return raw;
}

Component* GameObject::ReplaceComponent(const Component& old, std::unique_ptr<Component> c, std::string typeName) {
  auto it = std::find_if(_components.begin(), _components.end(), [&old](auto& o) { return o.get() == &old; });
  // Checked before anything is touched, so a refusal leaves the object unchanged.
  if (it == _components.end() || old._awoken) return nullptr;
  c->_gameObject = this;
  c->_typeName = std::move(typeName);
  *it = std::move(c);
  // The old component is gone by now, and cached pointers to it must go too.
  _found.clear();
  return it->get();
}

void GameObject::RegisterMessage(std::string name, std::function<void()> handler) {
  _messages.emplace(std::move(name), std::move(handler));
}

bool GameObject::SendMessage(std::string_view name) {
  auto [b, e] = _messages.equal_range(name);
  if (b == e) {
    LogWarning("SendMessage '" + std::string(name) + "' has no receiver on '" + Path() + "'");
    return false;
  }
  // The handlers are copied first, so one that registers another under the same name does not
  // disturb this round; the new one runs from the next send on.
  std::vector<std::function<void()>> handlers;
  for (auto it = b; it != e; ++it) handlers.push_back(it->second);
  for (auto& h : handlers) h();
  return true;
}

void GameObject::MarkVisualChange() { _scene->MarkVisualChange(); }

}  // namespace eng

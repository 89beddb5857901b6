// engine/scene: behaviour attached to a GameObject. The scene calls, in order:
// Awake (every component of a loaded scene, or at Instantiate), OnEnable when the
// object becomes active in the hierarchy, Start before its first Update,
// Update once per frame while active, OnDisable, OnDestroy. OnApplicationPause
// reaches every component when the application goes to the background and back.
#pragma once
#include <string>

namespace eng {

class App;
class FieldSet;
class GameObject;
class RectTransform;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *_gameObject; }
  RectTransform& rectTransform() const;
  App& app() const;
  const std::string& typeName() const { return _typeName; }

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Active in the hierarchy and enabled.
  bool isActiveAndEnabled() const;

  // The fields a scene file may set on this component.
  virtual void DeclareFields(FieldSet& fields) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* _gameObject = nullptr;
  std::string _typeName;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledNotified = false;  // OnEnable sent, OnDisable not yet
};

}  // namespace eng

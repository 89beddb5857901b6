// The base of every manager: one slot per type, filled on first use by finding
// the object of that type in the running scene. A second object of the same
// type destroys itself when it wakes. A Singleton never creates its instance.
#pragma once
#include <string>
#include <typeinfo>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

std::string SingletonTypeName(const std::type_info& type);

template <class T>
class Singleton : public eng::Component {
 public:
  static T* Instance() {
    if (!s_instance) {
      eng::App* app = eng::App::Current();
      if (app) s_instance = app->scene().template FindObjectOfType<T>();
      if (!s_instance) eng::LogError("Singleton: no " + SingletonTypeName(typeid(T)) + " in the scene");
    }
    return s_instance;
  }
  // Whether the scene has one, without the error line.
  static bool Exists() {
    if (s_instance) return true;
    eng::App* app = eng::App::Current();
    return app && app->scene().template FindObjectOfType<T>() != nullptr;
  }

  void Awake() override { RegisterInstance(); }
  void OnDestroy() override { ReleaseInstance(); }

 protected:
  // Claims the slot, or destroys this duplicate. Returns whether this is the one.
  bool RegisterInstance() {
    if (s_instance && s_instance != this) {
      eng::LogWarning("Singleton: a second " + SingletonTypeName(typeid(T)) + " on '" + gameObject().Path() +
                      "' removes itself");
      gameObject().scene().Destroy(&gameObject());
      return false;
    }
    s_instance = static_cast<T*>(this);
    return true;
  }
  void ReleaseInstance() {
    if (s_instance == this) s_instance = nullptr;
  }

 private:
  static inline T* s_instance = nullptr;
};

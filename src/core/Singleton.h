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
      if (app && app->scene().shuttingDown()) return nullptr;  // the managers are going
      if (app)
        if (T* found = app->scene().template FindObjectOfType<T>()) Claim(found);
      if (!s_instance) eng::LogError("Singleton: no " + SingletonTypeName(typeid(T)) + " in the scene");
    }
    return s_instance;
  }
  // Whether the scene has one, without the error line.
  static bool Exists() {
    if (s_instance) return true;
    eng::App* app = eng::App::Current();
    return app && !app->scene().shuttingDown() && app->scene().template FindObjectOfType<T>() != nullptr;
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
    Claim(static_cast<T*>(this));
    return true;
  }
  void ReleaseInstance() {
    if (s_instance == this) s_instance = nullptr;
  }

 private:
  // The slot empties when the object goes, whatever the subclass's OnDestroy does.
  static void Claim(T* instance) {
    s_instance = instance;
    eng::GameObject* owner = &instance->gameObject();
    owner->scene().AddDestroyListener([owner, instance](eng::GameObject& gone) {
      if (&gone == owner && s_instance == instance) s_instance = nullptr;
    });
  }
  static inline T* s_instance = nullptr;
};

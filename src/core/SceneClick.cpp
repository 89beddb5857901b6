/*
 * Turns a click on this object into a message to _target, or to itself without one; Start copies
 * both settings into the handler.
 */
#include "core/SceneClick.h"

#include "core/LayerBase.h"

void SceneClick::DeclareFields(eng::FieldSet& f) {
  f.Add("target", _target);
  f.Add("message", _message);
}

void SceneClick::Start() {
  eng::GameObject* target = _target ? _target.get() : &gameObject();
  std::string message = _message;
  Binding::Register(gameObject(), CustomClickEvent::CallbackType::PointerClick, [target, message] {
    target->SendMessage(message);
  });
}

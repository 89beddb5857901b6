// A control bound in the scene: a click sends a message by name to a target
// object ("OnPointerBtnList" to the title screen), with the press animation.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldSet.h"

class SceneClick : public eng::Component {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "target" (path), "message"
  void Start() override;

 private:
  eng::ObjectRef _target;
  std::string _message;
};

// The tap target of a picture: a click sends `message` (default
// "OnClickStageImage") to the nearest object above that handles it, without the
// press animation of buttons (the picture must not move under the finger while
// the tap is turned into picture pixels).
#pragma once
#include <string>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

class PictureTap : public eng::Component, public eng::IPointerHandler {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "message"
  void OnPointerClick(const eng::PointerEvent& e) override;

 private:
  std::string _message = "OnClickStageImage";
};

// engine/ui: contact between UI rectangles (a dragged card over a target card).
// Each frame a UIContact compares its canvas bounds with those of every other
// active UIContact and reports enter/exit.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class UIContact : public Component {
 public:
  void Update() override;
  void OnDisable() override;
  std::function<void(UIContact& other)> onEnter, onExit;
  const std::vector<UIContact*>& touching() const { return _touching; }
  bool Touches(const UIContact& other) const;

 private:
  std::vector<UIContact*> _touching;
};

}  // namespace eng

// engine/ui: alpha for a whole subtree and whether it takes pointer events.
#pragma once
#include "engine/scene/Component.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  void DeclareFields(FieldSet& f) override;  // "alpha", "interactable", "blocksRaycasts"
  float alpha() const { return _alpha; }
  void SetAlpha(float a);
  bool interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

}  // namespace eng

// engine/ui: clips the drawing (and the raycasts) of the children to this rect's
// axis-aligned canvas bounds. The object's own Graphic still draws unless
// showMaskGraphic is off (a viewport that only clips).
#pragma once
#include "engine/scene/Component.h"

namespace eng {

class Mask : public Component {
 public:
  void DeclareFields(FieldSet& f) override;  // "showMaskGraphic"
  bool showMaskGraphic() const { return _showMaskGraphic; }
  void SetShowMaskGraphic(bool on);

 private:
  bool _showMaskGraphic = true;
};

}  // namespace eng

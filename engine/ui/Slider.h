// engine/ui: a value between min and max shown by stretching the "fill" child
// (its anchors run from the slider's left edge to the value).
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldSet.h"

namespace eng {

class Slider : public Component {
 public:
  void DeclareFields(FieldSet& f) override;  // "minValue", "maxValue", "value", "fill" (path)
  void Awake() override;
  float value() const { return _value; }
  // 0 at min, 1 at max.
  float normalizedValue() const;
  void SetValue(float v);  // clamped to [min, max]
  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  void SetRange(float min, float max);

 private:
  void Apply();
  float _min = 0, _max = 1, _value = 0;
  ObjectRef _fill;
};

}  // namespace eng

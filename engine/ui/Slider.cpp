/*
 * Keeps a value inside a range and mirrors it in the fill's anchors. Changes to the value or range
 * end in Apply, which places the fill.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace eng {

void Slider::DeclareFields(FieldSet& f) {
  f.Add("minValue", _min);
  f.Add("maxValue", _max);
  f.Add("value", _value);
  f.Add("fill", _fill);
}

void Slider::Awake() {
  // Ordered first because std::clamp requires min <= max.
  if (_max < _min) std::swap(_min, _max);
  _value = std::clamp(_value, _min, _max);
  Apply();
}

void Slider::SetValue(float v) {
  v = std::clamp(v, _min, _max);
  if (v == _value) return;
  _value = v;
  Apply();
}

void Slider::SetRange(float min, float max) {
  if (max < min) std::swap(min, max);
  _min = min;
  _max = max;
  _value = std::clamp(_value, _min, _max);
  Apply();
}

// In a range of 2 to 10, value 4 gives 0.25; an empty range gives 0.
float Slider::normalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0; }

void Slider::Apply() {
  // The fill stretches from the slider's left edge to the value.
  if (GameObject* fill = _fill.get()) {
    RectTransform& r = fill->rect();
    // Only the x anchors change; the fill keeps its own vertical ones.
    r.SetAnchors({0, r.anchorMin().y}, {normalizedValue(), r.anchorMax().y});
  }
}

}  // namespace eng

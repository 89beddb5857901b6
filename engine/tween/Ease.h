// engine/tween: the ease curves. Each maps a tween's progress t (0..1) to how far
// the value has moved (0 at t = 0, 1 at t = 1; Back and Elastic overshoot between).
#pragma once
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  // Flash: the value blinks between 0 and 1 round(overshootOrAmplitude) times and ends
  // at 1; period >= 0 makes the dips fade as (1-t)^period; In/Out/InOut pace the blinks
  // with the quad curves.
  Flash, InFlash, OutFlash, InOutFlash,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;
inline constexpr float kDefaultOvershoot = 1.70158f;

// overshootOrAmplitude: the overshoot of Back, the amplitude of Elastic, the number of
// blinks of Flash. period: the period of Elastic (0 picks the usual one), the fade of Flash.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                   float period = 0);

// Scene files name eases as written in the enum ("OutQuad"); case does not matter.
// False (and *out untouched) for an unknown name; the caller logs with its context.
bool ParseEase(std::string_view name, Ease* out);
std::string_view EaseName(Ease ease);

}  // namespace eng

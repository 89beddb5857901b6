// A blinking text: from its first frame the Text on this object fades from the
// alpha it has to 0 over 1.5 s (in-out cubic) and starts again from that alpha,
// endlessly. The blink rests while the object is inactive, so a hidden text
// costs nothing.
#pragma once
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class TextEffect : public eng::Component {
 public:
  static constexpr float kFadeSeconds = 1.5f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsBlinking() const { return _blink && _blink->IsPlaying(); }

 private:
  eng::TweenPtr _blink;
};

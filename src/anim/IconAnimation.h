// A pulsing icon: from the scale the object had when it woke, the x and y scale
// grow by `_addScale` over `_motionTime` and the pulse repeats for as long as the
// object is active. Each enable starts from the remembered scale again.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class IconAnimation : public eng::Component {
 public:
  // "EaseType", "_loopType", "_addScale", "_motionTime"
  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  eng::Vec3 OriginalScale() const { return _originalScale; }

 private:
  void Stop();

  eng::Ease EaseType = eng::Ease::Linear;
  eng::LoopType _loopType = eng::LoopType::Yoyo;
  float _addScale = 0.1f;
  float _motionTime = 1.0f;

  eng::Vec3 _originalScale{1, 1, 1};
  eng::TweenPtr _myAction;
};

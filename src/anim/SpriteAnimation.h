// A frame animation driven by a tween: a number runs from 0 to the number of
// pictures over `_motionTime` and the Image on this object shows the picture at
// its integer part (the last one once the number reaches the end). Used for the
// circle drawn around an answer. Starts on enable, stops on disable.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace eng { class Image; }

class SpriteAnimation : public eng::Component {
 public:
  // "EaseType", "_loopType", "_motionTime", "_motionCount" (-1: endless),
  // "_answerCircleList"
  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsPlaying() const { return _myAction && _myAction->IsActive(); }
  // The picture for the tween's number `value`.
  static size_t FrameAt(float value, size_t frameCount);

 private:
  void Show(size_t index);
  void Stop();

  eng::Ease EaseType = eng::Ease::Linear;
  eng::LoopType _loopType = eng::LoopType::Restart;
  float _motionTime = 1.0f;
  int _motionCount = -1;
  std::vector<std::string> _answerCircleList;

  eng::Image* _answerCircleImage = nullptr;
  eng::TweenPtr _myAction;
};

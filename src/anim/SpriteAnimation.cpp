/*
 * Plays a list of pictures by letting a tween call back with a growing number, which FrameAt turns
 * into an index for Show. OnEnable builds a new tween each time and OnDisable kills it, so a pass
 * does not resume where it was left.
 */
#include "anim/SpriteAnimation.h"

#include <cmath>

#include "anim/AnimFields.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

void SpriteAnimation::DeclareFields(eng::FieldSet& f) {
  AddEaseField(f, "EaseType", EaseType);
  AddLoopTypeField(f, "_loopType", _loopType);
  f.Add("_motionTime", _motionTime);
  f.Add("_motionCount", _motionCount);
  f.Add("_answerCircleList", _answerCircleList);
}

void SpriteAnimation::Awake() {
  _answerCircleImage = gameObject().GetComponent<eng::Image>();
  if (!_answerCircleImage) eng::LogWarning("SpriteAnimation: 対象のUIが見つかりません.:" + gameObject().Path());
  if (_answerCircleList.empty()) eng::LogWarning("SpriteAnimation: no pictures in _answerCircleList on " + gameObject().Path());
}

// With 4 pictures 2.7 gives 2, and the tween's end value 4.0 gives 3 instead of running past the
// list. The negated test also sends NaN to 0, since casting it would be undefined.
size_t SpriteAnimation::FrameAt(float value, size_t frameCount) {
  if (frameCount == 0 || !(value > 0)) return 0;
  auto index = static_cast<size_t>(std::floor(value));
  return index < frameCount ? index : frameCount - 1;
}

void SpriteAnimation::OnEnable() {
  // Ends a tween that may still be held, so that two never drive the same Image.
  Stop();
  if (_answerCircleList.empty()) return;
  Show(0);
  size_t count = _answerCircleList.size();
  _myAction = app().tweens()
                  .Value(&gameObject(), 0, static_cast<float>(count), _motionTime,
                         [this, count](float v) { Show(FrameAt(v, count)); })
                  ->SetEase(EaseType)
                  ->SetLoops(_motionCount, _loopType);
}

void SpriteAnimation::OnDisable() {
  if (!_answerCircleList.empty()) Show(0);
  Stop();
}

void SpriteAnimation::Show(size_t index) {
  if (_answerCircleImage && index < _answerCircleList.size()) _answerCircleImage->SetSprite(_answerCircleList[index]);
}

void SpriteAnimation::Stop() {
  if (_myAction) _myAction->Kill();
  _myAction.reset();
}

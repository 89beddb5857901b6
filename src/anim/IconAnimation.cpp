/*
 * Runs an endless scale tween while the object is enabled; Awake must record the resting scale
 * before OnEnable builds on it.
 */
#include "anim/IconAnimation.h"

#include "anim/AnimFields.h"
#include "engine/scene/FieldSet.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTweens.h"

void IconAnimation::DeclareFields(eng::FieldSet& f) {
  AddEaseField(f, "EaseType", EaseType);
  AddLoopTypeField(f, "_loopType", _loopType);
  f.Add("_addScale", _addScale);
  f.Add("_motionTime", _motionTime);
}

void IconAnimation::Awake() { _originalScale = rectTransform().localScale(); }

void IconAnimation::OnEnable() {
  Stop();
  rectTransform().SetLocalScale(_originalScale);
  // The peak is computed from the remembered scale, so repeated enables do not add up: 1.0 with
  // _addScale 0.1 peaks at 1.1 each time.
  eng::Vec3 peak{_originalScale.x + _addScale, _originalScale.y + _addScale, _originalScale.z};
  _myAction = eng::DOScale(gameObject(), peak, _motionTime)->SetEase(EaseType)->SetLoops(-1, _loopType);
}

// The scale stays where the pulse was; the next enable resets it.
void IconAnimation::OnDisable() { Stop(); }

void IconAnimation::Stop() {
  if (_myAction) _myAction->Kill();
  _myAction.reset();
}

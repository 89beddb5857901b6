// engine/tween: the chained setters shared by Tween and Sequence. Each returns the
// node's own handle, so `tweens.To(...)->SetEase(Ease::OutBack)->SetDelay(0.2f)` is a
// TweenPtr and `tweens.Sequence(this)->SetLoops(2)` a SequencePtr.
// Set a node's options before adding it to a sequence: its place is fixed then.
#pragma once
#include <functional>
#include <memory>

#include "engine/tween/TweenBase.h"

namespace eng {

template <class Self>
class TweenOptions : public TweenBase {
 public:
  using Ptr = std::shared_ptr<Self>;

  Ptr SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0) {
    _ease = ease;
    _overshoot = overshootOrAmplitude;
    _period = period;
    return Me();
  }
  // Seconds before the node starts; the start value is read when it is over.
  Ptr SetDelay(float seconds) {
    _delay = seconds > 0 ? seconds : 0;
    return Me();
  }
  // loops: how many times to play, -1 for ever (0 counts as 1).
  Ptr SetLoops(int loops, LoopType type = LoopType::Restart) {
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return Me();
  }
  Ptr OnStart(std::function<void()> callback) { _onStart = std::move(callback); return Me(); }
  Ptr OnUpdate(std::function<void()> callback) { _onUpdate = std::move(callback); return Me(); }
  Ptr OnStepComplete(std::function<void()> callback) {
    _onStepComplete = std::move(callback);
    return Me();
  }
  Ptr OnComplete(std::function<void()> callback) { _onComplete = std::move(callback); return Me(); }
  Ptr Pause() { SetPaused(true); return Me(); }
  Ptr Play() { SetPaused(false); return Me(); }

 protected:
  using TweenBase::TweenBase;
  Ptr Me() { return std::static_pointer_cast<Self>(shared_from_this()); }
};

}  // namespace eng

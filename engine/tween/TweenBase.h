// engine/tween: what tweens and sequences share. A node plays either on its own
// (TweenManager advances it) or inside a sequence (the sequence moves its playhead).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType {
  Restart,      // every loop starts again from the start value
  Yoyo,         // odd loops play backwards
  Incremental,  // every loop adds the change once more
};

class Sequence;
class TweenManager;

class TweenBase : public std::enable_shared_from_this<TweenBase> {
 public:
  virtual ~TweenBase() = default;
  TweenBase(const TweenBase&) = delete;
  TweenBase& operator=(const TweenBase&) = delete;

  // Stops without callbacks; Kill(true) jumps to the end first, like Complete().
  // Safe from any callback, the node's own included.
  void Kill(bool complete = false);
  // Jumps to the end (of the current loop when loops are infinite), running every
  // callback on the way in order, then OnComplete. Ignored for a node inside a sequence.
  void Complete();

  bool IsActive() const;   // not killed, not completed (a nested node: its sequence too)
  bool IsPlaying() const;  // active and not paused
  bool IsNested() const { return _parent != nullptr; }
  float Elapsed() const { return static_cast<float>(_position); }  // after the delay, all loops
  float Duration() const { return CycleDuration(); }               // one loop
  float Delay() const { return _delay; }
  int Loops() const { return _loops; }
  const void* Owner() const { return _owner; }

 protected:
  enum class State { Active, Completed, Killed };

  TweenBase(const void* owner, Ease ease) : _owner(owner), _ease(ease) {}

  virtual float CycleDuration() const = 0;
  // The first time the playhead enters the node: tweens read their start value.
  virtual void StartValues() {}
  // Plays one loop's stretch from `from` to `to` (both 0..CycleDuration, loop
  // direction already applied). includeFrom: the point `from` is crossed now too.
  virtual void Render(int64_t cycle, float from, float to, bool forward, bool includeFrom,
                      bool silent) = 0;
  // Moves from one loop into the next (or previous); returns whether the new
  // loop's first point counts as crossed.
  virtual bool Wrap(bool forward) { return _loopType != LoopType::Yoyo; }
  // A sequence looping incrementally: start the next loop from where values are now.
  virtual void ResetForIncrementalLoop();
  virtual void KillOwnedBy(const void* owner);
  // Drops callbacks and targets once the manager forgets a finished node, so a
  // callback holding its own handle does not keep it alive.
  virtual void Release();

  double FullDuration() const;
  void SetPaused(bool paused);
  bool Stopped() const { return !IsActive(); }
  void Fire(const std::function<void()>& callback);

  const void* _owner;
  Ease _ease;
  float _overshoot = kDefaultOvershoot;
  float _period = 0;
  float _delay = 0;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  std::function<void()> _onStart, _onUpdate, _onStepComplete, _onComplete;

  State _state = State::Active;
  bool _paused = false;
  bool _started = false;
  double _delayElapsed = 0;
  double _position = 0;  // playhead after the delay, 0..FullDuration
  int64_t _cycle = 0;    // the loop the playhead is in
  TweenBase* _parent = nullptr;

 private:
  friend class Sequence;
  friend class TweenManager;

  bool Advance(float dt);  // by the manager; false once the node is done
  void CompleteNow();
  void MoveTo(double target, bool forward, bool includeFrom, bool silent);
  void PlayZeroLength(bool forward, bool silent);
  void WalkCycles(double target, bool forward, bool includeFrom, bool silent);
  void PlayCycle(int64_t cycle, double from, double to, bool forward, bool includeFrom,
                 bool silent);
  void ReachEnd(bool silent);

  bool _moving = false;             // inside Advance/CompleteNow
  bool _completeRequested = false;  // Complete() called while moving
};

using TweenBasePtr = std::shared_ptr<TweenBase>;

}  // namespace eng

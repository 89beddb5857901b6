/*
 * Runs the clock of a node: its delay, loops, callbacks and state. Advance uses up the delay and
 * passes a target position to MoveTo, which starts the node if needed, walks the loops through
 * Render and Wrap, then fires the update and end callbacks. A callback can kill the node or a
 * sequence above it, so Stopped is checked between these steps. While _moving is set, Complete
 * only leaves a request, which is served once the step has unwound.
 */
#include "engine/tween/TweenBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace eng {
namespace {
// Frame steps of 1/60 s add up to a hair under or over a round duration; a tween that
// is this close to its end finishes on this frame rather than the next.
constexpr double kEndSnap = 1e-5;
}  // namespace

void TweenBase::Kill(bool complete) {
  // Complete refuses a nested node, so Kill(true) on one falls through to a plain kill.
  if (complete && !_parent) {
    Complete();
    return;
  }
  if (_state == State::Active) _state = State::Killed;
}

void TweenBase::Complete() {
  if (_parent) {
    LogWarning("Tween: Complete() on a tween inside a sequence is ignored; complete the sequence");
    return;
  }
  if (!IsActive()) return;
  if (_moving) {
    _completeRequested = true;  // finishes once the current step has unwound
    return;
  }
  CompleteNow();
}

bool TweenBase::IsActive() const {
  // The walk up the parents makes a nested node inactive as soon as a sequence above it is killed
  // or completed.
  for (const TweenBase* n = this; n; n = n->_parent) {
    if (n->_state != State::Active) return false;
  }
  return true;
}

bool TweenBase::IsPlaying() const {
  const TweenBase* root = this;
  while (root->_parent) root = root->_parent;
  return IsActive() && !root->_paused;
}

void TweenBase::SetPaused(bool paused) {
  if (_parent) {
    LogWarning("Tween: Pause/Play on a tween inside a sequence is ignored; pause the sequence");
    return;
  }
  _paused = paused;
}

double TweenBase::FullDuration() const {
  double d = CycleDuration();
  // Length is tested before loops, so an endless node of length 0 has a full duration of 0, not
  // infinity.
  if (d <= 0) return 0;
  if (_loops < 0) return std::numeric_limits<double>::infinity();
  return d * std::max(1, _loops);
}

void TweenBase::Fire(const std::function<void()>& callback) {
  if (!callback) return;
  auto copy = callback;  // the callback may replace or drop itself while it runs
  copy();
}

void TweenBase::ResetForIncrementalLoop() {
  // _started stays set, so the next loop does not run StartValues or OnStart again.
  _position = 0;
  _cycle = 0;
}

void TweenBase::KillOwnedBy(const void* owner) {
  if (_owner == owner && _state == State::Active) _state = State::Killed;
}

void TweenBase::Release() {
  _onStart = _onUpdate = _onStepComplete = _onComplete = nullptr;
}

bool TweenBase::Advance(float dt) {
  if (!IsActive()) return false;
  // Written as a negated comparison so that NaN is turned away along with negative steps.
  if (_paused || !(dt >= 0)) return true;
  _moving = true;
  double left = dt;
  if (!_started) {
    double wait = _delay - _delayElapsed;
    if (left < wait - kEndSnap) {
      _delayElapsed += left;
      _moving = false;
      return true;
    }
    // Time beyond the delay is played at once: with a delay of 0.2, 0.15 already waited and a step
    // of 0.1, 0.05 is left.
    left = std::max(0.0, left - wait);
    _delayElapsed = _delay;
  }
  double full = FullDuration();
  double target = _position + left;
  if (full - target < kEndSnap) target = full;
  // The first step includes its starting point, so even a move from 0 to 0 starts the node and
  // renders it.
  MoveTo(target, true, !_started, false);
  _moving = false;
  if (_completeRequested) {
    _completeRequested = false;
    if (IsActive()) CompleteNow();
  }
  return IsActive();
}

void TweenBase::CompleteNow() {
  _moving = true;
  _delayElapsed = _delay;
  double end = FullDuration();
  // An endless node has no end to jump to, so the current loop's end is used: cycle 2 with a
  // length of 1.5 stops at 4.5.
  if (std::isinf(end)) end = static_cast<double>(_cycle + 1) * CycleDuration();
  MoveTo(end, true, !_started, false);
  if (IsActive()) ReachEnd(false);  // infinite loops stop at the end of this loop
  _moving = false;
  _completeRequested = false;
}

void TweenBase::MoveTo(double target, bool forward, bool includeFrom, bool silent) {
  const double full = FullDuration();
  target = std::clamp(target, 0.0, full);
  const double from = _position;
  if (target == from && !includeFrom) return;
  if (!_started) {
    _started = true;
    StartValues();
    if (!silent) Fire(_onStart);
    if (Stopped()) return;
  }
  if (CycleDuration() <= 0) {
    PlayZeroLength(forward, silent);
  } else {
    WalkCycles(target, forward, includeFrom, silent);
  }
  if (Stopped()) return;
  if (!silent) Fire(_onUpdate);
  if (Stopped()) return;
  // The end is reported on arrival only; moving from the end to itself without includeFrom does
  // not fire it again.
  if (forward && _position >= full && (from < full || includeFrom)) ReachEnd(silent);
}

// A node of length 0 plays each of its loops at once (infinite loops: once).
void TweenBase::PlayZeroLength(bool forward, bool silent) {
  int64_t loops = _loops < 0 ? 1 : std::max(1, _loops);
  for (int64_t i = 0; i < loops; ++i) {
    if (i > 0) {
      if (!silent && forward) Fire(_onStepComplete);
      if (Stopped()) return;
      Wrap(forward);
    }
    PlayCycle(i, 0, 0, forward, true, silent);
    if (Stopped()) return;
    _cycle = i;
  }
  _position = 0;
}

void TweenBase::WalkCycles(double target, bool forward, bool includeFrom, bool silent) {
  const double d = CycleDuration();
  const int64_t last = _loops < 0 ? std::numeric_limits<int32_t>::max() : std::max(1, _loops) - 1;
  // Moving forward, a point on a loop boundary is the end of the earlier loop.
  double ratio = target / d;
  // With d = 2 and target 4, forward gives ceil(2) - 1 = 1, the end of loop 1, while backward
  // gives floor(2) = 2, the start of loop 2. A forward target of 0 gives -1, which the clamp lifts
  // to 0.
  int64_t endCycle = forward ? static_cast<int64_t>(std::ceil(ratio)) - 1
                             : static_cast<int64_t>(std::floor(ratio));
  endCycle = std::clamp<int64_t>(endCycle, 0, last);
  // Rounding at a boundary must not put endCycle behind the playhead, or the loop below would step
  // away from it.
  endCycle = forward ? std::max(endCycle, _cycle) : std::min(endCycle, _cycle);

  int64_t c = _cycle;
  double t = std::clamp(_position - static_cast<double>(c) * d, 0.0, d);
  bool include = includeFrom;
  while (c != endCycle) {
    double edge = forward ? d : 0;
    PlayCycle(c, t, edge, forward, include, silent);
    if (Stopped()) return;
    // Stored before the callback, so Elapsed() read inside it gives the loop boundary.
    _position = static_cast<double>(c) * d + edge;
    if (forward && !silent) Fire(_onStepComplete);
    if (Stopped()) return;
    include = Wrap(forward);
    if (Stopped()) return;
    c += forward ? 1 : -1;
    _cycle = c;
    t = forward ? 0 : d;
  }
  // The full end maps to exactly d, so rounding in the subtraction cannot leave the last loop
  // slightly short.
  double end = target >= FullDuration() ? d : std::clamp(target - static_cast<double>(c) * d, 0.0, d);
  PlayCycle(c, t, end, forward, include, silent);
  _cycle = c;
  _position = target;
}

void TweenBase::PlayCycle(int64_t cycle, double from, double to, bool forward, bool includeFrom,
                          bool silent) {
  if (from == to && !includeFrom) return;
  // Odd loops are mirrored: with d = 2, a forward stretch from 0.5 to 1.5 renders from 1.5 to 0.5
  // as a backward one.
  if (_loopType == LoopType::Yoyo && cycle % 2 == 1) {
    double d = CycleDuration();
    from = d - from;
    to = d - to;
    forward = !forward;
  }
  Render(cycle, static_cast<float>(from), static_cast<float>(to), forward, includeFrom, silent);
}

void TweenBase::ReachEnd(bool silent) {
  // A nested node stays Active at its end, because Completed would make Stopped() true and cut
  // short a later pass by its sequence.
  if (!_parent) _state = State::Completed;
  if (silent) return;
  Fire(_onStepComplete);
  // Tests for Killed rather than Stopped(), which is already true here for a completed root and
  // would suppress OnComplete.
  if (_state == State::Killed) return;
  Fire(_onComplete);
}

}  // namespace eng

/*
 * Plays tweens, nested sequences and callbacks along one shared timeline. The building methods
 * record steps with a time and are refused once playing has begun; Freeze then fixes and sorts the
 * steps. Render turns the requested time into an eased playhead position, PlayTo walks there stop
 * by stop, and Cross moves the children and fires the callbacks on each stretch. _time is the
 * playhead, and every stretch starts from it.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace eng {

Sequence::Sequence(const void* owner) : TweenOptions<Sequence>(owner, Ease::Linear) {}

Sequence::~Sequence() { Detach(); }

SequencePtr Sequence::Append(TweenBasePtr node) {
  if (CanAdd(node, "Append")) Place(CycleDuration(), std::move(node));
  return Me();
}

SequencePtr Sequence::Join(TweenBasePtr node) {
  // _lastPlaced is the start of the latest tween or interval, so a Join after AppendInterval runs
  // alongside that interval.
  if (CanAdd(node, "Join")) Place(_lastPlaced, std::move(node));
  return Me();
}

SequencePtr Sequence::Insert(float atTime, TweenBasePtr node) {
  if (CanAdd(node, "Insert")) Place(std::max(0.f, atTime), std::move(node));
  return Me();
}

SequencePtr Sequence::AppendInterval(float seconds) {
  if (!CanChange("AppendInterval")) return Me();
  _lastPlaced = CycleDuration();
  _length = _lastPlaced + std::max(0.f, seconds);
  return Me();
}

SequencePtr Sequence::PrependInterval(float seconds) {
  if (!CanChange("PrependInterval")) return Me();
  seconds = std::max(0.f, seconds);
  // Measured before the steps move, or the shift would count twice. Steps at 0 and 1 with a length
  // of 2, after prepending 0.5, sit at 0.5 and 1.5 with a length of 2.5.
  float length = CycleDuration();
  for (Step& step : _steps) step.at += seconds;
  _length = length + seconds;
  _lastPlaced = 0;
  return Me();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(CycleDuration(), std::move(callback));
}

SequencePtr Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (!CanChange("a callback")) return Me();
  if (!callback) {
    LogWarning("Sequence: an empty callback was ignored");
    return Me();
  }
  // _lastPlaced stays as it is, so a Join after a callback still lines up with the tween before
  // it.
  Step step;
  step.at = std::max(0.f, atTime);
  step.callback = std::move(callback);
  _steps.push_back(std::move(step));
  return Me();
}

bool Sequence::CanChange(const char* verb) const {
  // Parents count too: once an outer sequence is frozen, its steps rely on this one's length. A
  // delay that has begun to run also counts as playing.
  for (const TweenBase* n = this; n; n = n->_parent) {
    if (n->_started || n->_delayElapsed > 0) {
      LogWarning(std::string("Sequence: ") + verb +
                 " ignored: the sequence is already playing; build it before the next Update");
      return false;
    }
  }
  if (!IsActive()) {
    LogWarning(std::string("Sequence: ") + verb + " ignored: the sequence was killed or completed");
    return false;
  }
  return true;
}

bool Sequence::CanAdd(const TweenBasePtr& node, const char* verb) const {
  if (!CanChange(verb)) return false;
  auto refuse = [&](const char* why) {
    LogWarning(std::string("Sequence: ") + verb + " ignored: " + why);
    return false;
  };
  if (!node) return refuse("no tween given");
  if (node->_parent) return refuse("the tween is already in a sequence");
  if (node->_started || node->_delayElapsed > 0)
    return refuse("the tween already plays on its own; add it in the frame it is made");
  if (!node->IsActive()) return refuse("the tween was killed or completed");
  // An outermost sequence has no parent and passes the checks above, so appending it to one of its
  // own descendants is caught only by this walk.
  for (const TweenBase* n = this; n; n = n->_parent) {
    if (n == node.get()) return refuse("a sequence cannot contain itself");
  }
  return true;
}

void Sequence::Place(float at, TweenBasePtr node) {
  if (node->_loops < 0) {
    LogWarning("Sequence: a tween with infinite loops plays once inside a sequence");
    node->_loops = 1;
  }
  // A plain back pointer; Detach must clear it before this sequence goes away.
  node->_parent = this;
  Step step;
  step.at = at;
  step.node = std::move(node);
  _steps.push_back(std::move(step));
  _lastPlaced = at;
}

float Sequence::NodeLength(const TweenBase& node) const {
  // A child may be given infinite loops after it was placed. It is measured as one cycle, matching
  // what Freeze will turn it into.
  return node._loops < 0 ? std::max(0.f, node.CycleDuration())
                         : static_cast<float>(node.FullDuration());
}

float Sequence::CycleDuration() const {
  if (_frozen) return _duration;
  float length = _length;
  for (const Step& step : _steps) {
    // Until the freeze this is worked out on each call, so later changes to a child's delay or
    // loops still count. A callback past the last tween lengthens the sequence.
    float end = step.node ? step.at + step.node->_delay + NodeLength(*step.node) : step.at;
    length = std::max(length, end);
  }
  return length;
}

// Fixes every step's place once the sequence starts (nested sequences too), sorted by
// start time; steps that start together keep the order they were added in.
void Sequence::Freeze() {
  if (_frozen) return;
  for (Step& step : _steps) {
    if (!step.node) {
      step.start = step.end = step.at;
      continue;
    }
    if (step.node->_loops < 0) step.node->_loops = 1;
    // The inner sequence must be fixed first, because its full duration is read just below.
    if (auto* inner = dynamic_cast<Sequence*>(step.node.get())) inner->Freeze();
    // A child at 1 with a delay of 0.5 and two loops of 1 s starts at 1.5 and ends at 3.5.
    step.start = step.at + step.node->_delay;
    step.end = step.start + static_cast<float>(step.node->FullDuration());
  }
  std::stable_sort(_steps.begin(), _steps.end(),
                   [](const Step& a, const Step& b) { return a.start < b.start; });
  _duration = CycleDuration();
  _frozen = true;
}

void Sequence::StartValues() { Freeze(); }

void Sequence::Render(int64_t, float, float to, bool forward, bool includeFrom, bool silent) {
  float d = CycleDuration();
  float target = to;
  if (_ease != Ease::Linear && d > 0) {
    // The ease bends the whole timeline: with InQuad and d = 4, time 2 puts the playhead at 1. The
    // clamp keeps Back and Elastic from leaving the timeline.
    target = d * std::clamp(EvaluateEase(_ease, to / d, _overshoot, _period), 0.f, 1.f);
  }
  // An ease can move the playhead back while time runs forward, so the direction comes from the
  // actual move.
  bool direction = target > _time ? true : (target < _time ? false : forward);
  PlayTo(target, direction, includeFrom, silent);
}

void Sequence::PlayTo(float target, bool forward, bool includeFrom, bool silent) {
  if (includeFrom) {
    // A crossing leaves out its starting point, so a callback at 0 fires only through this
    // zero-length one.
    Cross(_time, _time, forward, true, silent);
    if (Stopped()) return;
  }
  for (float stop : StopsBetween(_time, target, forward)) {
    Cross(_time, stop, forward, false, silent);
    // A callback or child may have stopped the sequence, and the remaining stops must then not
    // play.
    if (Stopped()) return;
    _time = stop;
  }
}

// Every place where something starts, ends or fires strictly between, then `to`:
// crossing them one at a time keeps one long frame in time order.
std::vector<float> Sequence::StopsBetween(float from, float to, bool forward) const {
  // Going from 0.5 to 1.8 over tweens at 0-1 and 1-2 and a callback at 1.5 gives the stops 1, 1.5
  // and 1.8.
  std::vector<float> stops;
  auto between = [&](float t) { return forward ? (t > from && t < to) : (t < from && t > to); };
  for (const Step& step : _steps) {
    if (between(step.start)) stops.push_back(step.start);
    if (step.node && between(step.end)) stops.push_back(step.end);
  }
  if (to != from) stops.push_back(to);
  if (forward) {
    std::sort(stops.begin(), stops.end());
  } else {
    std::sort(stops.begin(), stops.end(), std::greater<float>());
  }
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  return stops;
}

// Moves the playhead from a to b, where nothing starts or ends strictly between.
// Forward it crosses (a, b], backward [b, a); includeFrom adds a itself. Backward
// the steps go last to first so the earliest tween of a value sets it last.
void Sequence::Cross(float a, float b, bool forward, bool includeFrom, bool silent) {
  // Half-open, so that a callback at 1 fires on the way from 0.5 to 1 and not again from 1 to 1.5.
  auto covers = [&](float t) {
    if (t == a) return includeFrom;
    return forward ? (t > a && t <= b) : (t < a && t >= b);
  };
  auto touches = [&](const Step& s) {
    if (includeFrom && s.start <= a && a <= s.end) return true;
    return forward ? (s.start <= b && s.end > a) : (s.end >= b && s.start < a);
  };
  const size_t count = _steps.size();
  for (size_t k = 0; k < count; ++k) {
    const Step& step = _steps[forward ? k : count - 1 - k];
    if (!step.node) {
      if (!silent && covers(step.at)) {
        step.callback();
        if (Stopped()) return;
      }
      continue;
    }
    TweenBase& node = *step.node;
    // A killed child is passed over, but its slot stays, so later steps keep their times.
    if (node._state != State::Active || !touches(step)) continue;
    // At or past its end the child gets its exact full duration instead of a rounded difference.
    // Between, a start of 1.5 and b = 2.25 give 0.75.
    double local = b >= step.end ? node.FullDuration()
                                 : (b <= step.start ? 0.0 : static_cast<double>(b) - step.start);
    // The third argument is true only on the crossing that enters the child, at its start going
    // forward or its end going backward.
    node.MoveTo(local, forward, covers(forward ? step.start : step.end), silent);
    if (Stopped()) return;
  }
}

bool Sequence::Wrap(bool forward) {
  if (_loopType == LoopType::Yoyo) return false;
  if (_loopType == LoopType::Incremental && forward) {
    for (Step& step : _steps) {
      if (step.node) step.node->ResetForIncrementalLoop();
    }
    _time = 0;
    return true;
  }
  // Back to the other end without callbacks.
  float d = CycleDuration();
  // Silently passes all stops in the opposite direction, which takes the children back too. An
  // incremental sequence playing backward also comes here.
  PlayTo(forward ? 0 : d, !forward, true, true);
  _time = forward ? 0 : d;
  return true;
}

void Sequence::ResetForIncrementalLoop() {
  TweenBase::ResetForIncrementalLoop();
  _time = 0;
  for (Step& step : _steps) {
    if (step.node) step.node->ResetForIncrementalLoop();
  }
}

void Sequence::KillOwnedBy(const void* owner) {
  // Children can have other owners than the sequence, so they are asked even when it is not killed
  // itself.
  TweenBase::KillOwnedBy(owner);
  for (Step& step : _steps) {
    if (step.node) step.node->KillOwnedBy(owner);
  }
}

void Sequence::Release() {
  TweenBase::Release();
  for (Step& step : _steps) {
    if (step.node) step.node->Release();
  }
  // Must come before the clear: a child still held elsewhere would otherwise keep a dangling
  // _parent.
  Detach();
  _steps.clear();
}

void Sequence::Detach() {
  for (Step& step : _steps) {
    if (!step.node) continue;
    step.node->_parent = nullptr;
    // A child that outlives its sequence ends with it instead of staying active without a parent.
    if (step.node->_state == State::Active) step.node->_state = State::Killed;
  }
}

}  // namespace eng

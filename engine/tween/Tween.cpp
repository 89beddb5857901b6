/*
 * Turns the playhead position kept by TweenBase into progress for the track. StartValues captures
 * the track before the first Render, which eases the position and applies the result. Release
 * drops the track, and both do nothing from then on.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenTrack.h"

namespace eng {

Tween::Tween(const void* owner, std::unique_ptr<TweenTrack> track, float duration, Ease ease)
    : TweenOptions<Tween>(owner, ease), _track(std::move(track)), _duration(duration) {}

Tween::~Tween() = default;

std::shared_ptr<Tween> Tween::SetRelative(bool relative) {
  _relative = relative;
  return std::static_pointer_cast<Tween>(shared_from_this());
}

void Tween::StartValues() {
  if (_track) _track->Capture(_relative, false);
}

void Tween::Render(int64_t cycle, float, float to, bool forward, bool, bool) {
  if (!_track) return;
  if (_recapture && forward) {
    // Asking to keep the change moves start and end together, so the loop covers the same distance
    // from the present value.
    _track->Capture(_relative, true);
    _recapture = false;
  }
  // A tween of length 0 is at its end once passed forward, at its start once passed back.
  float k = _duration > 0 ? EvaluateEase(_ease, to / _duration, _overshoot, _period)
                          : (forward ? 1.f : 0.f);
  // Finished loops add whole changes: cycle 2 at an eased 0.25 applies 2.25.
  if (_loopType == LoopType::Incremental) k += static_cast<float>(cycle);
  _track->Apply(k);
}

void Tween::ResetForIncrementalLoop() {
  TweenBase::ResetForIncrementalLoop();
  _recapture = true;
}

void Tween::Release() {
  TweenBase::Release();
  _track.reset();
}

}  // namespace eng

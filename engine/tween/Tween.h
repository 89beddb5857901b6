// engine/tween: one value animated from its start (read when the tween starts, after
// its delay) to an end value over a duration in seconds. Made by TweenManager.
#pragma once
#include <memory>

#include "engine/tween/TweenOptions.h"

namespace eng {

class TweenTrack;

class Tween final : public TweenOptions<Tween> {
 public:
  ~Tween() override;

  // The end given is an offset from the start value ("By" rather than "To").
  std::shared_ptr<Tween> SetRelative(bool relative = true);

 private:
  friend class TweenManager;
  Tween(const void* owner, std::unique_ptr<TweenTrack> track, float duration, Ease ease);

  float CycleDuration() const override { return _duration; }
  void StartValues() override;
  void Render(int64_t cycle, float from, float to, bool forward, bool includeFrom,
              bool silent) override;
  void ResetForIncrementalLoop() override;
  void Release() override;

  std::unique_ptr<TweenTrack> _track;
  float _duration;
  bool _relative = false;
  bool _recapture = false;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace eng

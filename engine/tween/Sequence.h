// engine/tween: a timeline of steps. Tweens and sequences are placed at times
// (Append after everything so far, Join beside the last placed step, Insert at a
// time), callbacks at points, intervals leave gaps. The playhead crosses them in time
// order: steps at the same time run in the order they were added, and one long frame
// runs everything it passed, in order. Build it before it plays: once started it
// takes no new steps. A tween placed here is driven by the sequence only.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenOptions.h"

namespace eng {

class Sequence final : public TweenOptions<Sequence> {
 public:
  ~Sequence() override;

  std::shared_ptr<Sequence> Append(TweenBasePtr node);
  std::shared_ptr<Sequence> Join(TweenBasePtr node);
  std::shared_ptr<Sequence> Insert(float atTime, TweenBasePtr node);
  std::shared_ptr<Sequence> AppendInterval(float seconds);
  std::shared_ptr<Sequence> PrependInterval(float seconds);
  std::shared_ptr<Sequence> AppendCallback(std::function<void()> callback);
  std::shared_ptr<Sequence> InsertCallback(float atTime, std::function<void()> callback);

 private:
  friend class TweenManager;
  explicit Sequence(const void* owner);

  struct Step {
    float at = 0;  // where it was placed; a node's own delay comes on top
    float start = 0, end = 0;
    TweenBasePtr node;  // empty for a callback
    std::function<void()> callback;
  };

  float CycleDuration() const override;
  void StartValues() override;
  void Render(int64_t cycle, float from, float to, bool forward, bool includeFrom,
              bool silent) override;
  bool Wrap(bool forward) override;
  void ResetForIncrementalLoop() override;
  void KillOwnedBy(const void* owner) override;
  void Release() override;

  bool CanAdd(const TweenBasePtr& node, const char* verb) const;
  bool CanChange(const char* verb) const;
  void Place(float at, TweenBasePtr node);
  void Freeze();
  void Detach();
  float NodeLength(const TweenBase& node) const;
  void PlayTo(float target, bool forward, bool includeFrom, bool silent);
  std::vector<float> StopsBetween(float from, float to, bool forward) const;
  void Cross(float a, float b, bool forward, bool includeFrom, bool silent);

  std::vector<Step> _steps;
  float _length = 0;      // intervals reach this far even with no step there
  float _lastPlaced = 0;  // where Join places
  float _duration = 0;    // fixed when the sequence starts
  bool _frozen = false;
  float _time = 0;        // the playhead inside the current loop, after the ease
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace eng

// engine/tween: tweens, sequences and eases.
// A tween moves one value (through a getter and a setter) from where it is to an end
// value over seconds of game time; a sequence is a timeline of tweens, intervals and
// callbacks. Both belong to an owner (an opaque key: the engine passes the GameObject)
// and only TweenManager::Update, called by the frame clock, moves them. Nothing here
// knows GameObjects, components or the game.
//
// Timing: a tween or sequence made during a frame starts on the next Update, which
// also advances it by that Update's dt. A tween of length 0 sets its end value and
// completes on that Update. Callbacks may kill or make tweens freely.
#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

class TweenManager {
 public:
  // Default ease OutQuad.
  TweenPtr To(const void* owner, std::function<float()> get, std::function<void(float)> set,
              float end, float duration);
  TweenPtr To(const void* owner, std::function<Vec2()> get, std::function<void(Vec2)> set,
              Vec2 end, float duration);
  TweenPtr To(const void* owner, std::function<Vec3()> get, std::function<void(Vec3)> set,
              Vec3 end, float duration);
  TweenPtr To(const void* owner, std::function<Color()> get, std::function<void(Color)> set,
              Color end, float duration);
  // A number from `from` to `to`, handed to onUpdate every frame.
  TweenPtr Value(const void* owner, float from, float to, float duration,
                 std::function<void(float)> onUpdate);
  // Shakes around the value it starts from and ends there. Linear ease; the offsets
  // are drawn from this manager's generator when the shake is made (see SetSeed).
  TweenPtr Shake(const void* owner, std::function<Vec3()> get, std::function<void(Vec3)> set,
                 float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
  SequencePtr Sequence(const void* owner);

  void Update(float dt);
  // Something plays or waits for its delay (paused ones do not count): keep drawing.
  bool AnyActive() const;
  // The owner is going away: drop its tweens and sequences (also those inside other
  // owners' sequences) without any callback.
  void KillOwner(const void* owner);
  void KillAll();
  void SetSeed(uint32_t seed) { _random.seed(seed); }

 private:
  template <class T>
  TweenPtr MakeTo(const void* owner, std::function<T()> get, std::function<void(T)> set, T end,
                  float duration);
  TweenPtr Adopt(Tween* tween);
  void DropFinished();

  std::vector<TweenBasePtr> _running;
  std::vector<TweenBasePtr> _pending;  // made since the last Update
  std::mt19937 _random;
  bool _updating = false;
};

}  // namespace eng

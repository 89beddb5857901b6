/*
 * Creates tweens and sequences and moves them once per Update. New nodes wait in _pending until
 * Update takes them into _running, so callbacks can create more while _running is being walked. A
 * node placed in a sequence leaves these lists, because the sequence drives it. Kills leave the
 * lists alone too; DropFinished removes inactive nodes after the walk.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/ShakeTrack.h"
#include "engine/tween/TweenTrack.h"

namespace eng {
namespace {

float CheckedDuration(float duration, const char* what) {
  // NaN fails this comparison too, so it also ends up as 0.
  if (duration >= 0) return duration;
  LogWarning(std::string("TweenManager: ") + what + " with a negative or invalid duration plays as 0 s");
  return 0;
}

}  // namespace

template <class T>
TweenPtr TweenManager::MakeTo(const void* owner, std::function<T()> get,
                              std::function<void(T)> set, T end, float duration) {
  if (!get || !set) LogWarning("TweenManager: To() without a getter or setter animates nothing");
  duration = CheckedDuration(duration, "To()");
  auto track = std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end);
  return Adopt(new Tween(owner, std::move(track), duration, Ease::OutQuad));
}

TweenPtr TweenManager::To(const void* owner, std::function<float()> get,
                          std::function<void(float)> set, float end, float duration) {
  return MakeTo(owner, std::move(get), std::move(set), end, duration);
}

TweenPtr TweenManager::To(const void* owner, std::function<Vec2()> get,
                          std::function<void(Vec2)> set, Vec2 end, float duration) {
  return MakeTo(owner, std::move(get), std::move(set), end, duration);
}

TweenPtr TweenManager::To(const void* owner, std::function<Vec3()> get,
                          std::function<void(Vec3)> set, Vec3 end, float duration) {
  return MakeTo(owner, std::move(get), std::move(set), end, duration);
}

TweenPtr TweenManager::To(const void* owner, std::function<Color()> get,
                          std::function<void(Color)> set, Color end, float duration) {
  return MakeTo(owner, std::move(get), std::move(set), end, duration);
}

TweenPtr TweenManager::Value(const void* owner, float from, float to, float duration,
                             std::function<void(float)> onUpdate) {
  // This only warns: the tween still runs for its duration and fires its callbacks.
  if (!onUpdate) LogWarning("TweenManager: Value() without an update function does nothing");
  duration = CheckedDuration(duration, "Value()");
  // The getter returns the fixed from, so a repeated capture starts there again and not at the
  // last number handed out.
  auto track = std::make_unique<ValueTrack<float>>([from] { return from; }, std::move(onUpdate), to);
  return Adopt(new Tween(owner, std::move(track), duration, Ease::OutQuad));
}

TweenPtr TweenManager::Shake(const void* owner, std::function<Vec3()> get,
                             std::function<void(Vec3)> set, float duration, Vec3 strength,
                             int vibrato, float randomness, bool fadeOut) {
  if (!get || !set) LogWarning("TweenManager: Shake() without a getter or setter shakes nothing");
  duration = CheckedDuration(duration, "Shake()");
  // The offsets are drawn now, not at the start, so the order in which shakes are made decides
  // their numbers, and a looping shake repeats the same path.
  auto offsets = ShakeTrack::MakeOffsets(_random, duration, strength, vibrato, randomness, fadeOut);
  auto track = std::make_unique<ShakeTrack>(std::move(get), std::move(set), std::move(offsets));
  return Adopt(new Tween(owner, std::move(track), duration, Ease::Linear));
}

SequencePtr TweenManager::Sequence(const void* owner) {
  // The constructor is private and make_shared is no friend, hence the plain new. The eng:: is
  // needed because this method's name hides the class.
  SequencePtr sequence(new eng::Sequence(owner));
  _pending.push_back(sequence);
  return sequence;
}

TweenPtr TweenManager::Adopt(Tween* tween) {
  // The node needs a shared_ptr owner before it is returned, since the chained setters call
  // shared_from_this.
  TweenPtr handle(tween);
  _pending.push_back(handle);
  return handle;
}

void TweenManager::Update(float dt) {
  // A nested call would advance nodes a second time and could grow _running in the middle of the
  // outer walk.
  if (_updating) {
    LogWarning("TweenManager: Update called from inside a tween callback was ignored");
    return;
  }
  _updating = true;
  std::vector<TweenBasePtr> arrived;
  // Swapping empties _pending first, so nodes made by callbacks below collect there and get their
  // first step on the next Update.
  arrived.swap(_pending);
  for (TweenBasePtr& node : arrived) {
    // A node placed in a sequence since it was made is skipped, and only this list's handle to it
    // is lost.
    if (!node->IsNested()) _running.push_back(std::move(node));
  }
  // Index loop: callbacks may make tweens (they wait in _pending) or kill any of these.
  for (size_t i = 0; i < _running.size(); ++i) {
    TweenBasePtr node = _running[i];
    // Checked again for each node, as a callback earlier in this walk may have placed it in a
    // sequence.
    if (!node->IsNested()) node->Advance(dt);
  }
  DropFinished();
  _updating = false;
}

void TweenManager::DropFinished() {
  auto finished = [](const TweenBasePtr& node) { return node->IsNested() || !node->IsActive(); };
  for (const TweenBasePtr& node : _running) {
    // Nested nodes are dropped from the list without Release, because their sequence still needs
    // their tracks and callbacks.
    if (!node->IsNested() && !node->IsActive() && !node->_moving) node->Release();
  }
  _running.erase(std::remove_if(_running.begin(), _running.end(), finished), _running.end());
}

bool TweenManager::AnyActive() const {
  // A nested node is left out because its root sequence answers for it; two empty lists give
  // false.
  auto playing = [](const TweenBasePtr& node) { return !node->IsNested() && node->IsPlaying(); };
  return std::any_of(_running.begin(), _running.end(), playing) ||
         std::any_of(_pending.begin(), _pending.end(), playing);
}

void TweenManager::KillOwner(const void* owner) {
  // Nested nodes still listed are asked as well, since their owner may differ from the sequence's.
  // Neither list changes size, so a callback may call this during Update.
  for (const TweenBasePtr& node : _running) node->KillOwnedBy(owner);
  for (const TweenBasePtr& node : _pending) node->KillOwnedBy(owner);
}

void TweenManager::KillAll() {
  for (const TweenBasePtr& node : _running) {
    // Nested nodes need no kill of their own: IsActive turns false for them once their sequence is
    // killed.
    if (!node->IsNested()) node->Kill();
  }
  for (const TweenBasePtr& node : _pending) {
    // A node killed while pending still passes through _running on the next Update, where Advance
    // refuses it and DropFinished releases it.
    if (!node->IsNested()) node->Kill();
  }
}

}  // namespace eng

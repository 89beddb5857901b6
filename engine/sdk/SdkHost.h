// engine/sdk: what the desktop services borrow from the app that owns them.
#pragma once
#include <cstdint>
#include <functional>

namespace eng {

class Scene;
class Scheduler;

struct SdkHost {
  // Every service event is delivered through this scheduler, so it reaches the
  // game on the main thread, during a tick, never inside the call that caused it.
  // Its now() is the virtual time written into events.jsonl.
  Scheduler* scheduler = nullptr;
  // The scene the test creatives are drawn in (null or empty: nothing is drawn,
  // the services still behave and report).
  std::function<Scene*()> scene;
  // Whether the network is reachable (empty: always). Loads fail while offline.
  std::function<bool()> online;

  bool IsOnline() const { return !online || online(); }
  Scene* CurrentScene() const { return scene ? scene() : nullptr; }
  // Runs fn after `delay` seconds on the scheduler, keyed by owner for Cancel.
  // Without a scheduler nothing is ever delivered (logged once).
  uint64_t Post(const void* owner, float delay, std::function<void()> fn) const;
  void CancelOwner(const void* owner) const;
  double Now() const;
};

}  // namespace eng

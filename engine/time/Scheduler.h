// engine/time: delayed calls bound to an owner (a GameObject*, as an opaque key).
// A call scheduled with delay d runs on the first tick at which d seconds have
// passed; calls due at the same time run in the order they were scheduled.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class Scheduler {
 public:
  using Id = uint64_t;
  Id Schedule(const void* owner, float delaySeconds, std::function<void()> fn);
  void Cancel(Id id);
  void CancelOwner(const void* owner);
  // Runs every call that is due at `now`, including ones scheduled by them if due.
  void RunDue(double now);
  void SetNow(double now) { _now = now; }
  double now() const { return _now; }
  size_t pendingCount() const { return _calls.size(); }
  // Seconds until the next call is due (negative when none).
  double NextDueIn() const;

 private:
  struct Call {
    Id id;
    const void* owner;
    double due;
    std::function<void()> fn;
  };
  std::vector<Call> _calls;
  Id _nextId = 1;
  double _now = 0;
};

}  // namespace eng

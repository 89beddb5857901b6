#include "engine/time/Scheduler.h"

#include <algorithm>

namespace eng {

Scheduler::Id Scheduler::Schedule(const void* owner, float delaySeconds, std::function<void()> fn) {
  Id id = _nextId++;
  // A tiny tolerance so that 0.1 s scheduled at t=0 is due at the 6th 1/60 s step.
  _calls.push_back({id, owner, _now + double(delaySeconds) - 1e-6, std::move(fn)});
  return id;
}

void Scheduler::Cancel(Id id) {
  _calls.erase(std::remove_if(_calls.begin(), _calls.end(), [id](auto& c) { return c.id == id; }), _calls.end());
}

void Scheduler::CancelOwner(const void* owner) {
  _calls.erase(std::remove_if(_calls.begin(), _calls.end(), [owner](auto& c) { return c.owner == owner; }),
               _calls.end());
}

void Scheduler::RunDue(double now) {
  _now = now;
  for (;;) {
    // Earliest due first; ties by scheduling order (ids ascend).
    auto it = std::min_element(_calls.begin(), _calls.end(), [](auto& a, auto& b) {
      return a.due < b.due || (a.due == b.due && a.id < b.id);
    });
    if (it == _calls.end() || it->due > now) return;
    auto fn = std::move(it->fn);
    _calls.erase(it);
    fn();
  }
}

double Scheduler::NextDueIn() const {
  if (_calls.empty()) return -1;
  double best = _calls.front().due;
  for (auto& c : _calls) best = std::min(best, c.due);
  return std::max(0.0, best - _now);
}

}  // namespace eng

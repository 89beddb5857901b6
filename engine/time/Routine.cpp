/*
 * Resumes coroutines from the frame loop when their current wait is over. An awaiter stores a
 * condition in the routine's promise, Update tests it against the frame's time, and Step clears it
 * and runs the routine on to its next wait. The runner owns the handles that Start takes over and
 * destroys them once done or stopped.
 */
#include "engine/time/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace eng {
namespace {
double g_routineNow = 0;  // time of the runner that resumes a routine
}

void Routine::promise_type::unhandled_exception() {
  // Swallowing the exception lets the coroutine reach its final suspend, so the next sweep in
  // Update finds it done and frees it.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    LogError(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    LogError("routine stopped by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_h) _h.destroy();
    _h = o._h;
    o._h = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_h) _h.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  // Counts from the frame that resumed the routine: one second begun at 2.0 is over once now
  // reaches 2.999999, which absorbs small rounding in summed frame times.
  double until = g_routineNow + double(seconds) - 1e-6;
  h.promise().ready = [until](double now) { return now >= until; };
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto p = pred;
  h.promise().ready = [p](double) { return !p || p(); };
}

void WaitFrame::await_suspend(Routine::Handle h) const { h.promise().ready = nullptr; }

double RoutineRunner::CurrentTime() { return g_routineNow; }

RoutineRunner::~RoutineRunner() { StopAll(); }

void RoutineRunner::Step(Entry& e) {
  g_routineNow = _now;
  e.handle.promise().ready = nullptr;
  e.handle.resume();
}

void RoutineRunner::Start(const void* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  _running.push_back({owner, h});
  // A copy, because the routine may start another one and so reallocate _running while it runs.
  Entry e = _running.back();
  Step(e);
}

void RoutineRunner::StopOwner(const void* owner) {
  for (auto& e : _running)
    if (e.owner == owner && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  _running.erase(std::remove_if(_running.begin(), _running.end(), [](auto& e) { return !e.handle; }), _running.end());
}

void RoutineRunner::StopAll() {
  for (auto& e : _running)
    if (e.handle) e.handle.destroy();
  _running.clear();
}

void RoutineRunner::Update(double now) {
  _now = now;
  // Routines started during this update wait for the next one.
  size_t n = _running.size();
  // The second bound covers a list that shrank because a resumed routine stopped another owner's.
  for (size_t i = 0; i < n && i < _running.size(); ++i) {
    Entry e = _running[i];
    if (!e.handle || e.handle.done()) continue;
    auto& ready = e.handle.promise().ready;
    if (ready && !ready(now)) continue;
    Step(e);
  }
  for (auto& e : _running)
    if (e.handle && e.handle.done()) {
      e.handle.destroy();
      e.handle = {};
    }
  _running.erase(std::remove_if(_running.begin(), _running.end(), [](auto& e) { return !e.handle; }), _running.end());
}

}  // namespace eng

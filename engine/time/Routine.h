// engine/time: cooperative routines (C++20 coroutines) run on the frame loop.
//
//   eng::Routine Download(...) {
//     co_await eng::WaitSeconds(1);
//     co_await eng::WaitUntil([&] { return request->IsDone(); });
//   }
//   app.routines().Start(gameObject, Download(...));
//
// A routine belongs to an owner and is dropped (never resumed) when the owner goes.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"

namespace eng {

class Routine {
 public:
  struct promise_type {
    std::function<bool(double now)> ready;  // the current wait; empty = run next frame
    double waitStart = 0;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  bool done() const { return !_h || _h.done(); }
  Handle release() {
    Handle h = _h;
    _h = {};
    return h;
  }

 private:
  Handle _h;
};

// Resume on the first frame at least `seconds` after the wait began.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume on the first frame where `pred` holds (checked once per frame).
struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const { return pred && pred(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume on the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

class RoutineRunner {
 public:
  ~RoutineRunner();
  // Runs the routine to its first wait at once (like a started coroutine).
  void Start(const void* owner, Routine routine);
  void StopOwner(const void* owner);
  void StopAll();
  // The frame's time, for routines started before this frame's Update runs them.
  void SetNow(double now) { _now = now; }
  void Update(double now);
  size_t count() const { return _running.size(); }
  static double CurrentTime();  // the runner's time while a routine runs

 private:
  struct Entry {
    const void* owner;
    Routine::Handle handle;
  };
  void Step(Entry& e);
  std::vector<Entry> _running;
  double _now = 0;
};

}  // namespace eng

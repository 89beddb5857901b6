// engine/core: the coroutine types routines are built on, from <coroutine> where the
// standard library has it, else from <experimental/coroutine> (libc++ before 14,
// which the browser build's emscripten ships).
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::coro
#endif

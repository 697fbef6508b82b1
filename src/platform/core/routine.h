#pragma once
// Waiting routines: C++20 coroutines owned by a component.
//
//   Routine Countdown() {
//     co_await WaitSeconds{4};   // four seconds of game time
//     co_await NextFrame{};      // the routine phase of the next frame
//     co_await EndOfFrame{};     // after drawing, this frame
//   }
//   StartRoutine(Countdown());
//
// A routine runs at once up to its first wait. States: Running (inside a
// resume), Waiting, Finished, Stopped. It is stopped by StopRoutine or
// StopAllRoutines, and when its component's object is deactivated or destroyed;
// disabling only the component does not stop it. WaitSeconds counts scaled game
// time, so a time scale of 0 holds every waiting routine.

#include <exception>
#include <utility>

// Older standard libraries (the web build's) have the coroutine types only
// under std::experimental; the compiler finds them there by itself.
#if __has_include(<coroutine>)
#include <coroutine>
namespace ts::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace ts::coro
#else
#include <experimental/coroutine>
namespace ts::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace ts::coro
#endif

namespace ts {

struct WaitSeconds {
  double seconds = 0;
};
struct NextFrame {};
struct EndOfFrame {};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    coro::suspend_always await_transform(WaitSeconds w) {
      wait = WaitKind::Seconds;
      seconds = w.seconds;
      return {};
    }
    coro::suspend_always await_transform(NextFrame) {
      wait = WaitKind::NextFrame;
      return {};
    }
    coro::suspend_always await_transform(EndOfFrame) {
      wait = WaitKind::EndOfFrame;
      return {};
    }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Scheduler side.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

using RoutineId = unsigned long long;

}  // namespace ts

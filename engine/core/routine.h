#pragma once
// Waiting routines: C++20 coroutines that belong to a component and are
// resumed by the world once per frame (or at the end of the frame), as the
// scene engine's routines are. Write a member function returning Routine and
// start it with Component::StartCoroutine.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/coroutine_compat.h"

namespace Engine {

class RoutineScheduler;
class Routine;

enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, GameSeconds, RealSeconds, Routine, Until };

struct WaitState {
  WaitKind Kind = WaitKind::None;
  double Deadline = 0;          // game or real seconds
  uint64_t SuspendFrame = 0;    // resumptions come at least one frame later
  uint64_t Awaited = 0;         // routine id for WaitKind::Routine
  uint64_t FixedSteps = 0;      // fixed steps done when a FixedStep wait began
  std::function<bool()> Until;  // polled for WaitKind::Until
};

// What StartCoroutine returns: names a running routine, reads finished once it
// has ended or been stopped. co_await on it waits until it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineScheduler* s, uint64_t id) : _scheduler(s), _id(id) {}
  bool IsRunning() const;
  uint64_t Id() const { return _id; }
  explicit operator bool() const { return IsRunning(); }

 private:
  RoutineScheduler* _scheduler = nullptr;
  uint64_t _id = 0;
};

struct RoutinePromiseBase {
  RoutineScheduler* Scheduler = nullptr;
  uint64_t Id = 0;
  WaitState Wait;
};

class Routine {
 public:
  struct promise_type : RoutinePromiseBase {
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // co_await on a Routine object starts it as a child of the same owner
    // and waits until it ends.
    struct ChildAwaiter {
      RoutineHandle child;
      bool await_ready() const { return !child.IsRunning(); }
      void await_suspend(co::coroutine_handle<promise_type> h);
      void await_resume() const {}
    };
    ChildAwaiter await_transform(Routine&& child);
    template <class A>
    A&& await_transform(A&& awaitable) {
      return std::forward<A>(awaitable);
    }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  Handle _handle;
};

// The waits a routine can co_await.
struct WaitNextFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};
struct WaitEndOfFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};
// Until the next fixed step's physics (and its trigger callbacks) are done;
// never finishes while the time scale is 0, since then no step runs.
struct WaitForFixedUpdate {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};
// Game time: never finishes while the time scale is 0.
struct WaitForSeconds {
  double Seconds;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};
// Real time: unaffected by the time scale.
struct WaitForSecondsRealtime {
  double Seconds;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};
struct WaitUntil {
  std::function<bool()> Condition;
  bool await_ready() const { return Condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};
struct WaitRoutine {
  RoutineHandle Other;
  bool await_ready() const { return !Other.IsRunning(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};
inline WaitRoutine operator co_await(RoutineHandle h) { return WaitRoutine{h}; }

}  // namespace Engine

/*
 * Turns a routine's co_await into a WaitState that the scheduler tests later. The awaiters here
 * stamp the current frame, add their deadline, step count, condition or awaited id, and pass the
 * result to Suspend, which stores it in the promise. They find the scheduler through that promise,
 * so it must be set before the first resume.
 */
#include "engine/core/routine.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace Engine {

bool RoutineHandle::IsRunning() const { return _scheduler && _scheduler->IsRunning(_id); }

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; the rest of the game goes on.
  try {
    // Rethrowing gives typed access to the message. Returning normally leads to the final suspend,
    // where the scheduler sees the routine as done.
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine stopped with an error: ") + e.what());
  } catch (...) {
    Log::Error("A routine stopped with an unknown error.");
  }
}

// The child runs up to its first wait right here. If it ends there, await_ready is true and the
// parent goes on without suspending.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  // The child belongs to the same owner as its parent.
  return ChildAwaiter{Scheduler->StartChild(std::move(child), Id)};
}

void Routine::promise_type::ChildAwaiter::await_suspend(co::coroutine_handle<promise_type> h) {
  WaitRoutine{child}.await_suspend(h);
}

namespace {
RoutineScheduler& SchedulerOf(Routine::Handle h) { return *h.promise().Scheduler; }
WaitState MakeWait(Routine::Handle h, WaitKind kind) {
  WaitState w;
  w.Kind = kind;
  w.SuspendFrame = SchedulerOf(h).GetClock().FrameCount();
  return w;
}
}  // namespace

void WaitNextFrame::await_suspend(Routine::Handle h) const {
  SchedulerOf(h).Suspend(h, MakeWait(h, WaitKind::NextFrame));
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
  SchedulerOf(h).Suspend(h, MakeWait(h, WaitKind::EndOfFrame));
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  WaitState w = MakeWait(h, WaitKind::FixedStep);
  w.FixedSteps = SchedulerOf(h).FixedStepsDone();
  SchedulerOf(h).Suspend(h, std::move(w));
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  WaitState w = MakeWait(h, WaitKind::GameSeconds);
  // Fixed when the wait begins: at time 2.0 with Seconds 0.5 it is 2.5. Zero or less still waits
  // for a later frame.
  w.Deadline = SchedulerOf(h).GetClock().Time() + Seconds;
  SchedulerOf(h).Suspend(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  WaitState w = MakeWait(h, WaitKind::RealSeconds);
  w.Deadline = SchedulerOf(h).GetClock().RealTime() + Seconds;
  SchedulerOf(h).Suspend(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  WaitState w = MakeWait(h, WaitKind::Until);
  w.Until = Condition;
  SchedulerOf(h).Suspend(h, std::move(w));
}

void WaitRoutine::await_suspend(Routine::Handle h) const {
  WaitState w = MakeWait(h, WaitKind::Routine);
  w.Awaited = Other.Id();
  SchedulerOf(h).Suspend(h, std::move(w));
}

}  // namespace Engine

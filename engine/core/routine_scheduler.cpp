/*
 * Holds the coroutine frames and resumes those whose wait is over. Starting a routine runs it at
 * once to its first wait; after that the three resume points go through the entries in start order
 * and ask Ready about each. Ending takes up to three steps: the entry is marked finished, its
 * frame is destroyed once it is off the stack, and Compact erases the entry when no pass is
 * running. Passes may nest, because a resumed routine can start, stop or wake others, and
 * _passDepth keeps entries in place meanwhile.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/component.h"

namespace Engine {

namespace {
// Waits compare accumulated float sums; this keeps 9 frames of 1/60 s from
// missing a 0.15-second wait by a rounding error.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : _entries)
    if (e->handle) e->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  return StartEntry(std::move(routine), Ref<Component>(owner), owner != nullptr);
}

RoutineHandle RoutineScheduler::StartChild(Routine routine, uint64_t parentId) {
  const Entry* parent = Find(parentId);
  if (!parent) return StartEntry(std::move(routine), nullptr, false);
  return StartEntry(std::move(routine), parent->owner, parent->owned);
}

RoutineHandle RoutineScheduler::StartEntry(Routine routine, Ref<Component> owner, bool owned) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = ++_nextId;
  entry->handle = h;
  entry->owner = owner;
  entry->owned = owned;
  // Lets StopOwnedBy return early for components without routines; MarkFinished takes it back.
  if (Component* c = owner.Get(); c && owned) ++c->_ownedRoutines;
  h.promise().Scheduler = this;
  h.promise().Id = entry->id;
  // The entry is held by pointer, so this reference survives _entries growing while the routine
  // runs.
  Entry& e = *entry;
  _entries.push_back(std::move(entry));
  uint64_t id = e.id;
  ++_passDepth;
  ResumeEntry(e);  // runs synchronously up to the first wait
  --_passDepth;
  Compact();
  return RoutineHandle(this, id);
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
  for (auto& e : _entries)
    if (e->id == id) return e->finished ? nullptr : e.get();
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::IsRunning(uint64_t id) const { return Find(id) != nullptr; }

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitState wait) { h.promise().Wait = std::move(wait); }

void RoutineScheduler::ResumeEntry(Entry& e) {
  // Resuming a coroutine that is not suspended is undefined behaviour.
  if (e.executing) return;
  // Cleared before resuming, since the routine stores its next wait during resume().
  e.handle.promise().Wait = {};
  e.executing = true;
  e.handle.resume();
  e.executing = false;
  // A routine that stops itself runs on to its next suspension. MarkFinished could not destroy the
  // frame then, so it goes now.
  if (e.finished) {
    Release(e);  // stopped while it ran
    return;
  }
  if (e.handle.done()) Finish(e);
}

void RoutineScheduler::Release(Entry& e) {
  if (e.executing || !e.handle) return;
  e.handle.destroy();
  e.handle = {};
}

void RoutineScheduler::MarkFinished(Entry& e) {
  if (e.finished) return;
  // Set before the frame is destroyed: destructors of its locals may stop this routine again, and
  // the owner's count must drop once.
  e.finished = true;
  if (e.owned)
    if (Component* c = e.owner.Get()) --c->_ownedRoutines;
  Release(e);
}

void RoutineScheduler::Finish(Entry& e) {
  if (e.finished) return;
  MarkFinished(e);
  WakeWaitersOf(e.id);
}

void RoutineScheduler::WakeWaitersOf(uint64_t id) {
  // A routine waiting for another continues in the same frame it ends.
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& w = *_entries[i];
    // A routine may have ended or be on the stack already because of one woken earlier in this
    // loop.
    if (w.finished || !w.handle || w.executing) continue;
    const WaitState& ws = w.handle.promise().Wait;
    if (ws.Kind != WaitKind::Routine || ws.Awaited != id) continue;
    if (OwnerGone(w)) {
      Finish(w);
      continue;
    }
    ++_passDepth;
    ResumeEntry(w);
    --_passDepth;
  }
}

void RoutineScheduler::Stop(uint64_t id) {
  if (Entry* e = Find(id)) Finish(*e);
  Compact();
}

void RoutineScheduler::StopOwnedBy(Component* owner) {
  // Entries added from here on belong to routines started by woken waiters and are left alone.
  if (!owner || owner->_ownedRoutines == 0) return;
  // Mark all first so that none of them is woken by another's end.
  const size_t first = _entries.size();
  for (size_t i = 0; i < first; ++i) {
    Entry& e = *_entries[i];
    if (!e.finished && e.owned && e.owner.Get() == owner) MarkFinished(e);
  }
  for (size_t i = 0; i < first; ++i) {
    Entry& e = *_entries[i];
    if (e.finished && e.owned && e.owner.Get() == owner) WakeWaitersOf(e.id);
  }
  Compact();
}

// A routine started without an owner and one whose owner was destroyed both have an empty Ref; the
// owned flag tells them apart.
bool RoutineScheduler::OwnerGone(const Entry& e) const { return e.owned && !e.owner; }

bool RoutineScheduler::Ready(const Entry& e, Point point) const {
  const WaitState& w = e.handle.promise().Wait;
  if (w.Kind == WaitKind::EndOfFrame) return point == Point::EndOfFrame;
  if (w.Kind == WaitKind::FixedStep) return point == Point::FixedStep && _fixedSteps > w.FixedSteps;
  if (point != Point::Frame) return false;
  // A wait begun in frame 10 can end in frame 11 at the earliest, even if its time is already up.
  bool laterFrame = _clock.FrameCount() > w.SuspendFrame;
  switch (w.Kind) {
    case WaitKind::NextFrame:
      return laterFrame;
    case WaitKind::GameSeconds:
      return laterFrame && _clock.Time() + kTimeTolerance >= w.Deadline;
    case WaitKind::RealSeconds:
      return laterFrame && _clock.RealTime() + kTimeTolerance >= w.Deadline;
    case WaitKind::Until:
      return laterFrame && w.Until && w.Until();
    case WaitKind::Routine:
      return !IsRunning(w.Awaited);
    // Reached with kind None, when an awaitable suspended without calling Suspend.
    default:
      return laterFrame;
  }
}

void RoutineScheduler::ResumePass(Point point) {
  ++_passDepth;
  size_t count = _entries.size();  // routines started during the pass wait for the next
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *_entries[i];
    if (e.finished) continue;
    if (OwnerGone(e)) {
      // Finish rather than MarkFinished, so routines waiting for this one go on.
      Finish(e);
      continue;
    }
    if (Ready(e, point)) ResumeEntry(e);
  }
  --_passDepth;
  Compact();
}

void RoutineScheduler::ResumeAfterFixedStep() {
  // Counted before the pass: a wait begun in FixedUpdate with 7 steps done sees 8 here and ends
  // after this same step's physics.
  ++_fixedSteps;
  ResumePass(Point::FixedStep);
}

void RoutineScheduler::ResumeFramePass() { ResumePass(Point::Frame); }

void RoutineScheduler::ResumeEndOfFrame() { ResumePass(Point::EndOfFrame); }

void RoutineScheduler::Compact() {
  if (_passDepth > 0) return;
  std::erase_if(_entries, [](const auto& e) { return e->finished && !e->executing; });
}

void RoutineScheduler::StopAllForShutdown() {
  // By index: a frame's locals may end more routines as they are destroyed.
  for (size_t i = 0; i < _entries.size(); ++i) MarkFinished(*_entries[i]);
  Compact();
}

}  // namespace Engine

#pragma once
// Owns every running routine, resumes them at their stage of the frame and
// stops them with their owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Engine {

class Clock;
class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait; owner may be null for a
  // routine that lives as long as the world.
  RoutineHandle Start(Routine routine, Component* owner);
  bool IsRunning(uint64_t id) const;
  void Stop(uint64_t id);
  void StopOwnedBy(Component* owner);
  RoutineHandle StartChild(Routine routine, uint64_t parentId);

  // The resumption points of a frame: after each fixed step's physics, the
  // pass after the updates, and the end of the frame.
  void ResumeAfterFixedStep();
  void ResumeFramePass();
  void ResumeEndOfFrame();

  void Suspend(Routine::Handle h, WaitState wait);
  const Clock& GetClock() const { return _clock; }
  uint64_t FixedStepsDone() const { return _fixedSteps; }
  size_t RunningCount() const;
  // The world is going away: every routine ends without resuming.
  void StopAllForShutdown();

 private:
  enum class Point { FixedStep, Frame, EndOfFrame };
  struct Entry {
    uint64_t id = 0;
    Routine::Handle handle;
    Ref<Component> owner;
    bool owned = false;
    bool finished = false;
    bool executing = false;  // its frame is on the stack; destroy it afterwards
  };
  void Release(Entry& e);
  Entry* Find(uint64_t id);
  const Entry* Find(uint64_t id) const;
  RoutineHandle StartEntry(Routine routine, Ref<Component> owner, bool owned);
  void ResumeEntry(Entry& e);
  void WakeWaitersOf(uint64_t id);
  // Ends the routine without resuming it (its frame goes once it is off the stack).
  void MarkFinished(Entry& e);
  void Finish(Entry& e);
  bool OwnerGone(const Entry& e) const;
  bool Ready(const Entry& e, Point point) const;
  void ResumePass(Point point);
  void Compact();

  const Clock& _clock;
  std::vector<std::unique_ptr<Entry>> _entries;  // in start order
  uint64_t _nextId = 0;
  uint64_t _fixedSteps = 0;
  int _passDepth = 0;
};

}  // namespace Engine

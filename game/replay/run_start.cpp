/*
 * Holds the facts about a run's start in one process-wide object that plain functions set and
 * read.
 */
#include "game/replay/run_start.h"

#include <utility>

namespace Replay {

namespace {
struct RunStartState {
  std::function<void()> hook;
  bool nextAtOnce = false;
  bool currentAtOnce = false;
  std::string today;
  bool daily = false;
  bool startInRun = false;
};

RunStartState& State() {
  static RunStartState state;
  return state;
}
}  // namespace

// Clears the hook as well, so a hook has to be set after the reset, not before.
void ResetRunStart() { State() = RunStartState{}; }

void SetRunStartHook(std::function<void()> hook) { State().hook = std::move(hook); }

void RunStarting() {
  if (State().hook) State().hook();
}

void StartNextRunAtOnce() { State().nextAtOnce = true; }

bool TakeStartAtOnce() {
  // Reading the request also clears it: a second call without a new request answers false and
  // makes RunStartedAtOnce false too.
  State().currentAtOnce = std::exchange(State().nextAtOnce, false);
  return State().currentAtOnce;
}

bool RunStartedAtOnce() { return State().currentAtOnce; }

void SetToday(std::string day) { State().today = std::move(day); }
const std::string& Today() { return State().today; }

void PlayDaily(bool daily) { State().daily = daily; }
bool PlayingDaily() { return State().daily; }

void StartInRun(bool inRun) { State().startInRun = inRun; }
bool StartsInRun() { return State().startInRun; }

}  // namespace Replay

#pragma once
// Plays sessions side by side, each in a child process of its own (the game
// keeps process-wide state, so one game runs per process), at most `jobs` at
// a time. A child writes each run's record as one JSON line to a pipe; what a
// run is depends only on its session, never on which child played it or when.
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/run_record.h"
#include "app/autoplay/session.h"
#include "engine/core/result.h"

namespace App {

// `onRun` is called in the parent, in the order records arrive. A failure, saying
// which and why, when a session failed or its process died; the sessions not yet
// started are then not started.
Engine::Status PlaySessions(const std::vector<SessionPlan>& sessions, int jobs,
                            const std::function<void(const RunRecord&)>& onRun);

// The runs first .. first + count - 1 in sessions of at most sessionRuns runs,
// each with its own data folder under dataRoot.
std::vector<SessionPlan> SplitIntoSessions(const SessionPlan& all, int sessionRuns,
                                           const std::filesystem::path& dataRoot);

}  // namespace App

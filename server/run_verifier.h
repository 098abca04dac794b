#pragma once
// Plays submitted runs back in worker processes: the game keeps state for the
// whole process, so each run gets a process of its own (the game's
// `replay --headless --json`), under a cap on frames, processor time, memory
// and wall time. A fixed number play at once; a bounded queue holds the rest,
// and a run that finds it full is turned away at once.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Server {

struct VerifierLimits {
  int workers = 2;
  int queue = 16;
  uint64_t maxFrames = 200'000;  // about 55 minutes of play at 60 frames a second
  int cpuSeconds = 20;
  int wallSeconds = 30;
  uint64_t memoryBytes = 1ull << 30;  // 0: no cap (the sanitizers reserve more)
};

struct Verdict {
  // Failed: the server could not play it (no process, no file), not the run's fault.
  enum class Outcome { Matches, Differs, Unplayable, TooLong, Failed };
  Outcome outcome = Outcome::Failed;
  std::string sentence;  // why, when it is not Matches
  int64_t score = 0;
  int64_t frames = 0;
  std::string ending;
  std::string stateHash;
  bool continuesSavedRun = false;
};

class RunVerifier {
 public:
  // `game`: the game's binary; `assets`: its asset folder (empty: its default).
  RunVerifier(std::filesystem::path game, std::filesystem::path assets, VerifierLimits limits);
  ~RunVerifier();
  RunVerifier(const RunVerifier&) = delete;
  RunVerifier& operator=(const RunVerifier&) = delete;

  // None when the queue is full.
  std::optional<std::future<Verdict>> Submit(std::string replay);
  const VerifierLimits& Limits() const { return _limits; }

  // One playback in a worker process, waited for (what each worker thread runs).
  Verdict PlayInProcess(const std::string& replay) const;

 private:
  struct Job {
    std::string replay;
    std::promise<Verdict> done;
  };
  void Work();

  std::filesystem::path _game, _assets, _scratch;
  VerifierLimits _limits;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<Job> _jobs;
  bool _stopping = false;
  std::vector<std::thread> _threads;
};

}  // namespace Server

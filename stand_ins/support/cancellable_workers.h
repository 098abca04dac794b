#pragma once
// Blocking jobs each on a thread of their own, their results collected on the main loop.
// Every job can be told to stop; going away tells the ones still out and waits for them
// a bounded time, and a worker stuck past that (in a system call) is left to end on its
// own: it owns nothing but its job, which it shares, so it may outlive its owner rather
// than keep the game from quitting.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace Sdk {

template <typename Result, typename Done>
class CancellableWorkers {
 public:
  explicit CancellableWorkers(std::chrono::milliseconds quitWait) : _quitWait(quitWait) {}
  ~CancellableWorkers() {
    CancelAll();
    const auto deadline = std::chrono::steady_clock::now() + _quitWait;
    for (Running& job : _running) {
      while (!job.Work->Finished.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (job.Work->Finished.load(std::memory_order_acquire))
        job.Worker.join();
      else
        job.Worker.detach();
    }
  }
  CancellableWorkers(const CancellableWorkers&) = delete;
  CancellableWorkers& operator=(const CancellableWorkers&) = delete;

  // Runs work(cancel) -> Result on a new thread; done goes back with its result.
  template <typename Work>
  void Start(Work work, Done done) {
    auto job = std::make_shared<Job>();
    std::thread worker([job, work = std::move(work)] {
      job->Outcome = work(job->Cancel);
      job->Finished.store(true, std::memory_order_release);
    });
    _running.push_back({std::move(job), std::move(worker), std::move(done)});
  }

  // Hands each finished job to collect(Result, Done), in the order they started, and
  // forgets it. With waitForAll, first waits for each job still out. collect must not
  // start a job: hand the result on to be dealt with once this returns.
  template <typename Collect>
  void CollectFinished(bool waitForAll, Collect collect) {
    for (size_t i = 0; i < _running.size();) {
      Running& job = _running[i];
      if (waitForAll) {
        while (!job.Work->Finished.load(std::memory_order_acquire))
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (!job.Work->Finished.load(std::memory_order_acquire)) {
        ++i;
        continue;
      }
      job.Worker.join();
      Result outcome = std::move(job.Work->Outcome);
      Done done = std::move(job.OnDone);
      _running.erase(_running.begin() + static_cast<std::ptrdiff_t>(i));
      collect(std::move(outcome), std::move(done));
    }
  }

  void CancelAll() {
    for (Running& job : _running) job.Work->Cancel = true;
  }
  size_t Count() const { return _running.size(); }
  bool Empty() const { return _running.empty(); }

 private:
  struct Job {
    std::atomic<bool> Cancel = false;
    std::atomic<bool> Finished = false;
    Result Outcome;  // written by the worker before Finished
  };
  struct Running {
    std::shared_ptr<Job> Work;
    std::thread Worker;
    Done OnDone;
  };

  std::chrono::milliseconds _quitWait;
  std::vector<Running> _running;
};

}  // namespace Sdk

/*
 * Plays each submitted run in a child process and turns its exit code and first line of output
 * into a verdict. Submit queues the run and hands back a future; a worker thread takes it in Work,
 * PlayInProcess writes it to a scratch file, forks and reads the output under a deadline, and the
 * promise carries the verdict back. The mutex guards the queue and the stopping flag and is not
 * held during a playback. Destruction lets running playbacks finish and answers the waiting ones
 * as failed.
 */
#include "server/run_verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Server {

namespace {

constexpr std::size_t kMaxWorkerOutput = 16 << 10;

Verdict Failed(std::string sentence) {
  Verdict v;
  v.outcome = Verdict::Outcome::Failed;
  v.sentence = std::move(sentence);
  return v;
}

// Reads the child's standard output until it closes or the deadline passes;
// false when the deadline passed.
bool ReadUntil(int fd, std::chrono::steady_clock::time_point deadline, std::string& out) {
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    // Output past the cap is still read but dropped, so the child does not block on a full pipe.
    // The size is tested before the append, so the text may pass 16384 by up to 4095 bytes.
    if (out.size() < kMaxWorkerOutput) out.append(buffer, static_cast<std::size_t>(n));
  }
}

Verdict FromWorkerLine(const std::string& output, int exitCode) {
  const nlohmann::json line = nlohmann::json::parse(output.substr(0, output.find('\n')), nullptr, false);
  if (!line.is_object()) return Failed("The run could not be played back.");
  Verdict v;
  // Exit code 2 stands for a run that cannot be played; with 0 or 1 the line itself says whether
  // it matches.
  if (exitCode == 2) {
    v.outcome = Verdict::Outcome::Unplayable;
    v.sentence = line.value("error", std::string("The run could not be played back."));
    // The worker names the file it was given; where the server keeps it is its own business.
    const std::size_t named = v.sentence.starts_with('"') ? v.sentence.find("\": ") : std::string::npos;
    // "/tmp/a.replay": bad header becomes bad header: the 3 skips the closing quote, the colon and
    // the space.
    if (named != std::string::npos) v.sentence.erase(0, named + 3);
    return v;
  }
  v.outcome = line.value("matches", false) ? Verdict::Outcome::Matches : Verdict::Outcome::Differs;
  v.score = line.value("score", int64_t{0});
  v.frames = line.value("frames", int64_t{0});
  v.ending = line.value("ending", std::string());
  v.stateHash = line.value("stateHash", std::string());
  // When the line does not say, the run counts as continued, which SubmitRun refuses.
  v.continuesSavedRun = line.value("continuesSavedRun", true);
  if (v.outcome == Verdict::Outcome::Differs) v.sentence = "The run does not play back to the end it claims.";
  return v;
}

}  // namespace

RunVerifier::RunVerifier(std::filesystem::path game, std::filesystem::path assets, VerifierLimits limits)
    : _game(std::move(game)), _assets(std::move(assets)), _limits(limits) {
  std::string pattern = (std::filesystem::temp_directory_path() / "upshot-server-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "no scratch folder");
  _scratch = pattern;
  for (int i = 0; i < std::max(1, _limits.workers); ++i) _threads.emplace_back([this] { Work(); });
}

RunVerifier::~RunVerifier() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  // Joined before the scratch folder goes, as a playback under way still uses it. Work leaves
  // waiting jobs in the queue; without the answer below, their futures would end in a broken
  // promise.
  for (std::thread& t : _threads) t.join();
  for (Job& job : _jobs) job.done.set_value(Failed("The server is stopping."));
  std::error_code ignored;
  std::filesystem::remove_all(_scratch, ignored);
}

std::optional<std::future<Verdict>> RunVerifier::Submit(std::string replay) {
  std::lock_guard lock(_mutex);
  // Waiting jobs count, those being played do not: with 2 workers and a queue of 16, 18 runs may
  // be in hand.
  if (_stopping || _jobs.size() >= static_cast<std::size_t>(std::max(0, _limits.queue))) return std::nullopt;
  _jobs.push_back({std::move(replay), {}});
  std::future<Verdict> future = _jobs.back().done.get_future();
  _wake.notify_one();
  return future;
}

void RunVerifier::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
      if (_stopping) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    job.done.set_value(PlayInProcess(job.replay));
  }
}

Verdict RunVerifier::PlayInProcess(const std::string& replay) const {
  static std::atomic<uint64_t> counter{0};
  const std::filesystem::path file = _scratch / ("run-" + std::to_string(++counter) + ".replay");
  {
    std::ofstream out(file, std::ios::binary);
    out.write(replay.data(), static_cast<std::streamsize>(replay.size()));
    if (!out) return Failed("The run could not be played back.");
  }
  // Everything the child needs is made before the fork: after it, in a
  // process of many threads, only calls safe in a signal handler may run.
  std::vector<std::string> args = {_game.string(), "replay",       "--headless",
                                   "--json",       "--max-frames", std::to_string(_limits.maxFrames),
                                   file.string()};
  if (!_assets.empty()) {
    args.push_back("--assets");
    args.push_back(_assets.string());
  }
  // These point into the strings of args, which must not grow or change from here to the exec.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The soft limit brings SIGXCPU, the hard one a second later SIGKILL; both are read as too long
  // below.
  const rlimit cpu{static_cast<rlim_t>(_limits.cpuSeconds), static_cast<rlim_t>(_limits.cpuSeconds + 1)};
  const rlimit memory{static_cast<rlim_t>(_limits.memoryBytes), static_cast<rlim_t>(_limits.memoryBytes)};
  const rlimit noCore{0, 0};
  int pipeFds[2];
  // Close-on-exec keeps programs started by other threads from holding this write end open, which
  // would put off the end of output that ReadUntil waits for. The parent closes its own write end
  // after the fork for the same reason.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return Failed("The run could not be played back.");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setrlimit(RLIMIT_CPU, &cpu);
    if (_limits.memoryBytes) ::setrlimit(RLIMIT_AS, &memory);
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::dup2(pipeFds[1], STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      ::dup2(devNull, STDIN_FILENO);
      ::dup2(devNull, STDERR_FILENO);
    }
    // The server's sockets and files stay out of the child.
    ::syscall(SYS_close_range, 3u, ~0u, 0u);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  if (pid < 0) {
    ::close(pipeFds[0]);
    std::filesystem::remove(file);
    return Failed("The run could not be played back.");
  }
  std::string output;
  const bool inTime =
      ReadUntil(pipeFds[0], std::chrono::steady_clock::now() + std::chrono::seconds(_limits.wallSeconds), output);
  ::close(pipeFds[0]);
  // The kill comes before waitpid, which has no deadline of its own.
  if (!inTime) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  if (!inTime || (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) ||
      (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
    Verdict v = Failed("The run takes longer to play back than a run may.");
    v.outcome = Verdict::Outcome::TooLong;
    return v;
  }
  // 127 is the child's exit code when the exec failed; it lands here with crashes, as a failure to
  // play and not a verdict on the run.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 2) return Failed("The run could not be played back.");
  return FromWorkerLine(output, WEXITSTATUS(status));
}

}  // namespace Server

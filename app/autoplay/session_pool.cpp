/*
 * Runs a list of sessions in forked child processes and gathers their run records in the parent.
 * PlaySessions keeps up to `jobs` children going, each with a pipe whose read end it polls;
 * RunChild plays one session and writes JSON lines into that pipe, and Drain turns them back into
 * records. When a pipe reaches its end, the child is waited for and Ended decides from its last
 * words and exit status whether the session failed. The first failure stops further starts, while
 * children already running are still drained and reaped.
 */
#include "app/autoplay/session_pool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace App {
namespace {

struct Child {
  pid_t pid = -1;
  int fd = -1;
  size_t session = 0;
  std::string pending;  // a line not yet complete
  std::string failure;  // what the child said went wrong
};

// In the child: plays the session and reports on `fd`; never returns.
[[noreturn]] void RunChild(const SessionPlan& plan, int fd) {
  auto write = [fd](const std::string& line) {
    std::string text = line + "\n";
    // A pipe may take only part of a line per call, so the loop goes on from where the last write
    // stopped, and a signal merely repeats the call.
    for (size_t at = 0; at < text.size();) {
      ssize_t n = ::write(fd, text.data() + at, text.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) std::exit(3);
      at += static_cast<size_t>(n);
    }
  };
  const Engine::Status played = PlaySession(plan, [&](const RunRecord& r) { write(ToJson(r).dump()); });
  // The reason goes out as a last JSON line before the exit, so the parent can report it instead
  // of a bare exit status.
  if (!played) write(nlohmann::json{{"error", played.Error()}}.dump());
  ::close(fd);
  // A normal exit, so that the sanitizers' checks at exit run in the child too.
  std::exit(played ? 0 : 1);
}

// Gives both ends inclusive: FirstRun 10 with Runs 5 reads "10 to 14".
std::string Describe(const SessionPlan& plan) {
  return "The session of runs " + std::to_string(plan.FirstRun) + " to " +
         std::to_string(plan.FirstRun + plan.Runs - 1);
}

// Reads what is there; false at the end of the child's output.
bool Drain(Child& c, const std::function<void(const RunRecord&)>& onRun) {
  char buffer[65536];
  // One read per call: the descriptor blocks, so a second read without a new poll could hold up
  // the other children. What is left in the pipe is reported by the next poll.
  ssize_t n = ::read(c.fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) return false;
  c.pending.append(buffer, static_cast<size_t>(n));
  // A read may end inside a line or bring several, so complete lines are cut off the front and the
  // rest waits in `pending` for the next call.
  for (size_t nl; (nl = c.pending.find('\n')) != std::string::npos;) {
    std::string line = c.pending.substr(0, nl);
    c.pending.erase(0, nl + 1);
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the last branch below.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    RunRecord record;
    if (FromJson(j, record))
      onRun(record);
    else if (j.is_object() && j.contains("error") && j["error"].is_string())
      c.failure = j["error"].get<std::string>();
    else
      c.failure = "wrote a line that is not a run record";
  }
  return true;
}

// Gives an empty string for a session that ended well. The order matters: a child that reports an
// error also exits with 1, and its own message says more than the status.
std::string Ended(const Child& c, int status, const SessionPlan& plan) {
  if (!c.failure.empty()) return Describe(plan) + " failed: " + c.failure;
  if (!c.pending.empty()) return Describe(plan) + " stopped in the middle of a record.";
  if (WIFSIGNALED(status))
    return Describe(plan) + " was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
           strsignal(WTERMSIG(status)) + ").";
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return Describe(plan) + " exited with status " + std::to_string(WEXITSTATUS(status)) + ".";
  return "";
}
}  // namespace

// Run numbers carry on across sessions and the seed is copied unchanged, so a run's seed does not
// depend on the split. With FirstRun 100, Runs 10 and sessionRuns 4 the sessions hold 100 to 103,
// 104 to 107 and 108 to 109, in folders session-0 to session-2. No runs give an empty list.
std::vector<SessionPlan> SplitIntoSessions(const SessionPlan& all, int sessionRuns,
                                           const std::filesystem::path& dataRoot) {
  std::vector<SessionPlan> out;
  sessionRuns = std::max(1, sessionRuns);
  for (int first = 0; first < all.Runs; first += sessionRuns) {
    SessionPlan plan = all;
    plan.FirstRun = all.FirstRun + first;
    plan.Runs = std::min(sessionRuns, all.Runs - first);
    plan.DataDir = dataRoot / ("session-" + std::to_string(out.size()));
    out.push_back(plan);
  }
  return out;
}

Engine::Status PlaySessions(const std::vector<SessionPlan>& sessions, int jobs,
                            const std::function<void(const RunRecord&)>& onRun) {
  // The first failure; the sessions already running are still waited for.
  std::string error;
  std::vector<Child> running;
  size_t next = 0;
  // What the parent has buffered must not be written again by each child.
  std::cout.flush();
  std::cerr.flush();
  for (;;) {
    // Tops up the free places on each round. Once `error` is set nothing new starts, and a `jobs`
    // below 1 counts as 1.
    while (error.empty() && next < sessions.size() && static_cast<int>(running.size()) < std::max(1, jobs)) {
      int fds[2];
      if (::pipe(fds) != 0) {
        error = std::string("Could not make a pipe for a session: ") + std::strerror(errno) + ".";
        break;
      }
      pid_t pid = ::fork();
      if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        error = std::string("Could not start a process for a session: ") + std::strerror(errno) + ".";
        break;
      }
      if (pid == 0) {
        ::close(fds[0]);
        // The child inherits the parent's read ends of its siblings' pipes and has no use for
        // them. The siblings' write ends were closed in the parent before this fork, so no child
        // can hold another's pipe open and delay its end.
        for (const Child& c : running) ::close(c.fd);
        RunChild(sessions[next], fds[1]);
      }
      ::close(fds[1]);
      running.push_back({pid, fds[0], next, {}, {}});
      ++next;
    }
    if (running.empty()) break;

    std::vector<pollfd> polls;
    // Built anew each round in the order of `running`, so that index i means the same child in
    // both lists below.
    for (const Child& c : running) polls.push_back({c.fd, POLLIN, 0});
    if (::poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) {
      error = std::string("Waiting for the sessions failed: ") + std::strerror(errno) + ".";
      for (const Child& c : running) ::kill(c.pid, SIGKILL);
    }
    // Goes backwards because finished children are erased on the way: removing entry i shifts only
    // later ones, which have been handled, and the lower indices still match `polls`.
    for (size_t i = polls.size(); i-- > 0;) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Child& c = running[i];
      if (Drain(c, onRun)) continue;
      ::close(c.fd);
      int status = 0;
      // Reaps the child so that it does not stay a zombie, trying again when a signal interrupts
      // the wait.
      while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
      }
      std::string why = Ended(c, status, sessions[c.session]);
      if (!why.empty() && error.empty()) error = why;
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (!error.empty()) return Engine::Status::Failure(error);
  return Engine::Done{};
}

}  // namespace App

#pragma once
// A program a test runs beside itself and talks to: lines to its standard
// input, lines back from its standard output, each wait bounded. Standard
// error goes to a file. The child is killed if the test ends first.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace TestSupport {

class ChildProcess {
 public:
  // `env` adds to or replaces this process's environment (an empty value unsets).
  ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               const std::filesystem::path& stderrFile) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    std::vector<std::string> environment = Environment(env);
    _pid = fork();
    if (_pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) dup2(err, 2);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      std::vector<char*> args, envp;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
      envp.push_back(nullptr);
      execve(args[0], args.data(), envp.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    _in = in[1];
    _out = out[0];
    signal(SIGPIPE, SIG_IGN);
  }
  ~ChildProcess() {
    if (_in >= 0) close(_in);
    if (_out >= 0) close(_out);
    if (_pid > 0 && !_exited) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return _pid > 0; }
  bool WriteLine(const std::string& line) {
    std::string text = line + "\n";
    return write(_in, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  void CloseInput() {
    if (_in >= 0) close(_in);
    _in = -1;
  }
  // The next line of its output, or nothing when none came in time.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      std::size_t end = _buffer.find('\n');
      if (end != std::string::npos) {
        std::string line = _buffer.substr(0, end);
        _buffer.erase(0, end + 1);
        return line;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{_out, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[4096];
      ssize_t n = read(_out, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      _buffer.append(chunk, static_cast<std::size_t>(n));
    }
  }
  // Its exit status, once it has exited within the timeout; nothing otherwise.
  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(_pid, &status, WNOHANG) == _pid) {
        _exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      usleep(10'000);
    }
    return std::nullopt;
  }

 private:
  static std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      std::string name = entry.substr(0, entry.find('='));
      if (!changes.count(name)) out.push_back(entry);
    }
    for (const auto& [name, value] : changes)
      if (!value.empty()) out.push_back(name + "=" + value);
    return out;
  }

  pid_t _pid = -1;
  int _in = -1, _out = -1;
  bool _exited = false;
  std::string _buffer;
};

}  // namespace TestSupport

#pragma once
// A program run by a test and talked to line by line while it runs, for sessions
// whose next line depends on the time that has passed (an answer from a server).
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <stdexcept>
#include <string>

namespace TestSupport {

class ShellProcess {
 public:
  // Runs command through /bin/sh; its standard error goes where the command says.
  explicit ShellProcess(const std::string& command) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("cannot make pipes");
    _pid = ::fork();
    if (_pid < 0) throw std::runtime_error("cannot start a process");
    if (_pid == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    _in = in[1];
    _out = out[0];
    std::signal(SIGPIPE, SIG_IGN);
  }
  ~ShellProcess() {
    CloseInput();
    if (_pid > 0 && !_waited) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
    }
    if (_out >= 0) ::close(_out);
  }
  ShellProcess(const ShellProcess&) = delete;
  ShellProcess& operator=(const ShellProcess&) = delete;

  bool WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    for (size_t sent = 0; sent < text.size();) {
      const ssize_t n = ::write(_in, text.data() + sent, text.size() - sent);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }
  // The next line of its output, or nothing when it ended or stayed silent too long.
  std::optional<std::string> ReadLine(int timeoutMs = 20000) {
    for (;;) {
      if (size_t end = _buffer.find('\n'); end != std::string::npos) {
        std::string line = _buffer.substr(0, end);
        _buffer.erase(0, end + 1);
        return line;
      }
      pollfd readable{_out, POLLIN, 0};
      if (::poll(&readable, 1, timeoutMs) <= 0) return std::nullopt;
      char chunk[4096];
      const ssize_t n = ::read(_out, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      _buffer.append(chunk, static_cast<size_t>(n));
    }
  }
  void CloseInput() {
    if (_in >= 0) ::close(_in);
    _in = -1;
  }
  // Its exit status once it has ended, -1 when it did not exit normally.
  int Wait() {
    CloseInput();
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _waited = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t _pid = -1;
  int _in = -1;
  int _out = -1;
  bool _waited = false;
  std::string _buffer;
};

}  // namespace TestSupport

#pragma once
// An X server of its own for a test (Debian's Xvfb), on a display number it
// picks itself, gone when the test ends.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace TestSupport {

class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& screen = "1200x1100x24") {
    int fds[2];
    if (pipe(fds) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) {
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes its display number once it accepts clients, and the newline
    // after it in a second write. Closing the pipe between the two would make
    // that write fail, and Xvfb then exits: the display would be gone, its
    // number free for another test's server. So the whole line is read.
    std::string line;
    while (line.find('\n') == std::string::npos) {
      char chunk[32];
      ssize_t n = read(fds[0], chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      line.append(chunk, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (line.find('\n') == std::string::npos) return;  // it exited before it could take clients
    line.erase(line.find('\n'));
    if (!line.empty()) _display = ":" + line;
  }
  ~VirtualDisplay() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when Xvfb could not start.
  const std::string& Name() const { return _display; }

 private:
  pid_t _pid = -1;
  std::string _display;
};

}  // namespace TestSupport

#pragma once
// Runs a piece of a test in a child process without root's rights (as "nobody" when the
// test runs as root), so that a file of mode 000 really cannot be read. What the piece
// returns comes back as text; a child that could not drop its rights returns nullopt.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace TestSupport {

inline std::optional<std::string> RunUnprivileged(const std::function<std::string()>& piece) {
  int report[2];
  if (::pipe(report) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    const std::string said = piece();
    (void)!::write(report[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return said;
}

}  // namespace TestSupport

/*
 * NextLine serves buffered lines first and turns to the descriptor only when none is complete;
 * reading then goes on until nothing is ready or the input closes.
 */
#include "app/desktop/control_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace App {

void ControlInput::readWhatIsThere() {
  while (!_closed) {
    pollfd p{_fd, POLLIN, 0};
    // The zero timeout keeps poll from waiting. A hang-up still goes on to read, which drains what
    // is left before reporting the end.
    if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return;
    char chunk[4096];
    ssize_t n = read(_fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A last line without its end still counts.
      if (!_buffer.empty() && _buffer.back() != '\n') _buffer += '\n';
      _closed = true;
      return;
    }
    _buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

bool ControlInput::NextLine(std::string& line) {
  if (_buffer.find('\n') == std::string::npos) readWhatIsThere();
  std::size_t end = _buffer.find('\n');
  if (end == std::string::npos) return false;
  line.assign(_buffer, 0, end);
  _buffer.erase(0, end + 1);
  return true;
}

}  // namespace App

#pragma once
// Lines read from a file descriptor (standard input) without ever waiting:
// the window's frames go on while a test or tool types its requests.
#include <string>

namespace App {

class ControlInput {
 public:
  explicit ControlInput(int fd) : _fd(fd) {}
  // The next complete line read so far, without its end; false when none is
  // there yet.
  bool NextLine(std::string& line);
  // True once the other end has closed and every line has been taken.
  bool Ended() const { return _closed && _buffer.find('\n') == std::string::npos; }

 private:
  void readWhatIsThere();

  int _fd;
  std::string _buffer;
  bool _closed = false;
};

}  // namespace App

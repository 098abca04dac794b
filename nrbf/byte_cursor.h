#pragma once
// Reads little-endian fields from a byte buffer that may end at any point.
// Every read checks the bytes left; the first failure is kept as a sentence
// naming the byte offset, and later reads fail too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Nrbf {

class ByteCursor {
 public:
  explicit ByteCursor(std::span<const uint8_t> bytes) : _bytes(bytes) {}

  size_t Position() const { return _position; }
  size_t Remaining() const { return _bytes.size() - _position; }
  bool AtEnd() const { return _position == _bytes.size(); }

  [[nodiscard]] bool ReadByte(uint8_t& out);
  [[nodiscard]] bool ReadInt32(int32_t& out);
  [[nodiscard]] bool ReadUInt32(uint32_t& out);
  [[nodiscard]] bool Skip(size_t count);
  // A length-prefixed UTF-8 string of at most maxBytes bytes; `what` names it
  // in the error ("class name", "member name").
  [[nodiscard]] bool ReadString(std::string& out, size_t maxBytes, std::string_view what);

  // Records the failure (the first one wins) and returns false.
  bool Fail(std::string_view problem, size_t offset);
  bool Failed() const { return !_error.empty(); }
  const std::string& Error() const { return _error; }

 private:
  [[nodiscard]] bool Need(size_t count);
  [[nodiscard]] bool ReadLength(uint32_t& out);

  std::span<const uint8_t> _bytes;
  size_t _position = 0;
  std::string _error;
};

}  // namespace Nrbf

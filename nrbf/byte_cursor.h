#pragma once
// Reads little-endian fields from a byte buffer that may end at any point.
// Every read checks the bytes left; the first failure is kept as a sentence
// naming the byte offset, and later reads fail too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "nrbf/utf8.h"

namespace Nrbf {

class ByteCursor {
 public:
  explicit ByteCursor(std::span<const uint8_t> bytes) : _bytes(bytes) {}

  size_t Position() const { return _position; }
  size_t Remaining() const { return _bytes.size() - _position; }
  bool AtEnd() const { return _position == _bytes.size(); }
  // The next byte without reading it; only when !AtEnd().
  uint8_t Peek() const { return _bytes[_position]; }

  // The small reads are inline: a profile is thousands of them.
  [[nodiscard]] bool ReadByte(uint8_t& out) {
    if (!Need(1)) return false;
    out = _bytes[_position++];
    return true;
  }
  [[nodiscard]] bool ReadUInt32(uint32_t& out) {
    if (!Need(4)) return false;
    out = static_cast<uint32_t>(_bytes[_position]) | static_cast<uint32_t>(_bytes[_position + 1]) << 8 |
          static_cast<uint32_t>(_bytes[_position + 2]) << 16 | static_cast<uint32_t>(_bytes[_position + 3]) << 24;
    _position += 4;
    return true;
  }
  [[nodiscard]] bool ReadInt32(int32_t& out) {
    uint32_t bits = 0;
    if (!ReadUInt32(bits)) return false;
    out = static_cast<int32_t>(bits);
    return true;
  }
  [[nodiscard]] bool Skip(size_t count) {
    if (!Need(count)) return false;
    _position += count;
    return true;
  }
  // A length-prefixed UTF-8 string of at most maxBytes bytes; `what` names it
  // in the error ("class name", "member name").
  [[nodiscard]] bool ReadString(std::string& out, size_t maxBytes, std::string_view what);
  // The same, as a view of the buffer (valid while the buffer is). Inline for
  // the usual case, a one-byte length and ASCII text.
  [[nodiscard]] bool ReadStringView(std::string_view& out, size_t maxBytes, std::string_view what) {
    if (!_failed && _position < _bytes.size()) {
      const uint8_t length = _bytes[_position];
      if (length < 0x80 && length <= maxBytes && length < Remaining()) {
        const std::string_view text(reinterpret_cast<const char*>(_bytes.data() + _position + 1), length);
        if (IsAscii(text)) {
          out = text;
          _position += 1 + length;
          return true;
        }
      }
    }
    return ReadStringViewAnyForm(out, maxBytes, what);
  }

  // Records the failure (the first one wins) and returns false.
  bool Fail(std::string_view problem, size_t offset);
  bool Failed() const { return _failed; }
  const std::string& Error() const { return _error; }

 private:
  [[nodiscard]] bool Need(size_t count) {
    if (!_failed && Remaining() >= count) return true;
    return NeedFailed();
  }
  bool NeedFailed();
  bool ReadStringViewAnyForm(std::string_view& out, size_t maxBytes, std::string_view what);
  [[nodiscard]] bool ReadLength(uint32_t& out);

  std::span<const uint8_t> _bytes;
  size_t _position = 0;
  std::string _error;
  bool _failed = false;
};

}  // namespace Nrbf

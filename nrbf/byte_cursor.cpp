/*
 * Handles failures and the strings that the inline fast path passes on. A string goes through its
 * length, the limit, the bytes left and the UTF-8 check; a step that fails returns false through
 * Fail, which callers just pass on. ReadString copies only after all of them succeed, so on
 * failure its output is unchanged.
 */
#include "nrbf/byte_cursor.h"

#include "nrbf/utf8.h"

namespace Nrbf {

bool ByteCursor::Fail(std::string_view problem, size_t offset) {
  if (!_failed) _error = std::string(problem) + " at byte " + std::to_string(offset) + ".";
  _failed = true;
  return false;
}

bool ByteCursor::NeedFailed() {
  // An earlier failure also leads here, and its message stays.
  if (Failed()) return false;
  return Fail("The data ends in the middle of a record", _bytes.size());
}

// Seven bits per byte, lowest group first; at most five bytes and 2^31-1, so
// the fifth byte carries three bits and never says that more follow.
bool ByteCursor::ReadLength(uint32_t& out) {
  const size_t start = _position;
  out = 0;
  for (int i = 0; i < 5; ++i) {
    uint8_t b = 0;
    if (!ReadByte(b)) return false;
    if (i == 4 && b > 0x07) return Fail("A string length is larger than 2^31-1 bytes", start);
    // The bytes 0xAC 0x02 give 0x2C + (2 << 7) = 300.
    out |= static_cast<uint32_t>(b & 0x7f) << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  return true;
}

bool ByteCursor::ReadString(std::string& out, size_t maxBytes, std::string_view what) {
  std::string_view view;
  if (!ReadStringView(view, maxBytes, what)) return false;
  out.assign(view);
  return true;
}

bool ByteCursor::ReadStringViewAnyForm(std::string_view& out, size_t maxBytes, std::string_view what) {
  const size_t start = _position;
  uint32_t length = 0;
  if (!ReadLength(length)) return false;
  if (length > maxBytes) {
    return Fail("The " + std::string(what) + " is " + std::to_string(length) + " bytes long, above the limit of " +
                    std::to_string(maxBytes),
                start);
  }
  // Checked before the view is made, so the view cannot reach past the buffer.
  if (length > Remaining()) {
    return Fail("The " + std::string(what) + " claims " + std::to_string(length) + " bytes but only " +
                    std::to_string(Remaining()) + " are left",
                start);
  }
  const size_t textStart = _position;
  out = std::string_view(reinterpret_cast<const char*>(_bytes.data() + _position), length);
  _position += length;
  const size_t bad = FindInvalidUtf8(out);
  // The view and position have already moved here, so out counts only when the result is true. bad
  // is relative to the text, hence textStart.
  if (bad != std::string::npos) return Fail("The " + std::string(what) + " is not valid UTF-8", textStart + bad);
  return true;
}

}  // namespace Nrbf

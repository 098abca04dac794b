#pragma once
// Our own compact byte forms (the input tape, the replay file): unsigned
// LEB128 varints, zigzag for signed numbers, fixed little-endian words and
// length-prefixed byte strings. The reader checks every read against the end
// of its span, keeps the first failure as a sentence naming the byte offset,
// and reads nothing after it, so a damaged file is one clean error.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/bit_cast.h"

namespace Engine {

class ByteWriter {
 public:
  void Byte(uint8_t b) { _bytes.push_back(b); }
  void Varint(uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<uint8_t>(v));
  }
  void Signed(int64_t v) { Varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  void Word32(uint32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Word64(uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Float(float f) { Word32(Engine::BitCast<uint32_t>(f)); }
  void Double(double d) { Word64(Engine::BitCast<uint64_t>(d)); }
  void Raw(std::span<const uint8_t> bytes) { _bytes.insert(_bytes.end(), bytes.begin(), bytes.end()); }
  // A length, then the bytes.
  void Blob(std::span<const uint8_t> bytes) {
    Varint(bytes.size());
    Raw(bytes);
  }
  void Text(const std::string& s) { Blob({reinterpret_cast<const uint8_t*>(s.data()), s.size()}); }

  std::size_t Size() const { return _bytes.size(); }
  const std::vector<uint8_t>& Bytes() const { return _bytes; }
  std::vector<uint8_t> Take() { return std::move(_bytes); }

 private:
  std::vector<uint8_t> _bytes;
};

class ByteReader {
 public:
  // `what` names the thing read in every error: "The input tape is damaged at byte 7: ...".
  ByteReader(std::span<const uint8_t> bytes, std::string what) : _bytes(bytes), _what(std::move(what)) {}

  bool Ok() const { return _error.empty(); }
  const std::string& Error() const { return _error; }
  std::size_t Offset() const { return _at; }
  std::size_t Remaining() const { return _bytes.size() - _at; }
  bool AtEnd() const { return _at == _bytes.size(); }

  // Keeps the first failure only: what follows a damaged byte is noise.
  // `at` defaults to the offset of the next byte.
  void Fail(const std::string& why, std::optional<std::size_t> at = std::nullopt) {
    if (_error.empty()) {
      _error = _what + " is damaged at byte " + std::to_string(at.value_or(_at)) + ": " + why + ".";
    }
  }

  uint8_t Byte() {
    if (!Ok()) return 0;
    if (_at >= _bytes.size()) {
      Fail("it ends too soon");
      return 0;
    }
    return _bytes[_at++];
  }
  uint64_t Varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = Byte();
      if (!Ok()) return 0;
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    Fail("a number runs on too long");
    return 0;
  }
  int64_t Signed() {
    const uint64_t v = Varint();
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  uint32_t Word32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
    return v;
  }
  uint64_t Word64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(Byte()) << (8 * i);
    return v;
  }
  float Float() { return Engine::BitCast<float>(Word32()); }
  double Double() { return Engine::BitCast<double>(Word64()); }
  // A length-prefixed run of at most maxBytes bytes, as a view of the span.
  std::span<const uint8_t> Blob(std::size_t maxBytes, const char* what) {
    const std::size_t at = _at;
    const uint64_t length = Varint();
    if (!Ok()) return {};
    if (length > maxBytes || length > Remaining()) {
      Fail(std::string(what) + " is too long", at);
      return {};
    }
    std::span<const uint8_t> out = _bytes.subspan(_at, length);
    _at += length;
    return out;
  }
  std::string Text(std::size_t maxBytes, const char* what) {
    std::span<const uint8_t> b = Blob(maxBytes, what);
    return {reinterpret_cast<const char*>(b.data()), b.size()};
  }

 private:
  std::span<const uint8_t> _bytes;
  std::string _what;
  std::size_t _at = 0;
  std::string _error;
};

}  // namespace Engine

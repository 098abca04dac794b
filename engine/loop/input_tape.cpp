#include "engine/loop/input_tape.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/bit_cast.h"
#include "engine/core/byte_stream.h"

namespace Engine {

namespace {

constexpr uint8_t kFormat = 1;

// What each record of the byte form says. A frame's settings carry over from
// the frame before until a record changes them.
enum Op : uint8_t {
  kEnd = 0,
  kQuiet = 1,           // count: frames with no events
  kFrame = 2,           // event count, events: one frame with events
  kIntervalMicros = 3,  // an interval of whole microseconds
  kIntervalBits = 4,    // any other interval, its eight bytes
  kScreen = 5,          // width, height, density's four bytes
  kBetween = 6,         // one event delivered before the next frame
  // One frame with no events whose interval is the last one's, in whole
  // microseconds, plus a step: a window's frames, each a little different.
  kQuietStep = 7,
};

// An event's first byte: its type in the low four bits, and one flag: a
// pointer at whole pixels, or a switch that is on.
constexpr uint8_t kFlag = 0x10;
constexpr int kTypeCount = static_cast<int>(PlatformEventType::Quit) + 1;
constexpr int kKeyCount = static_cast<int>(Key::Down) + 1;

// A whole number of pixels that a varint keeps exactly, or nothing.
std::optional<int64_t> WholePixels(float v) {
  if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 1e7f) return std::nullopt;
  if (v == 0 && std::signbit(v)) return std::nullopt;  // -0 keeps its bits
  return static_cast<int64_t>(v);
}

void WriteEvent(ByteWriter& w, const PlatformEvent& e) {
  const auto type = static_cast<uint8_t>(e.Type);
  switch (e.Type) {
    case PlatformEventType::PointerDown:
    case PlatformEventType::PointerMove:
    case PlatformEventType::PointerUp: {
      const auto x = WholePixels(e.Position.x), y = WholePixels(e.Position.y);
      w.Byte(type | (x && y ? kFlag : 0));
      w.Varint(static_cast<uint32_t>(e.PointerId));
      if (x && y) {
        w.Signed(*x);
        w.Signed(*y);
      } else {
        w.Word32(Engine::BitCast<uint32_t>(e.Position.x));
        w.Word32(Engine::BitCast<uint32_t>(e.Position.y));
      }
      return;
    }
    case PlatformEventType::KeyDown:
    case PlatformEventType::KeyUp:
      w.Byte(type);
      w.Byte(static_cast<uint8_t>(e.KeyCode));
      return;
    case PlatformEventType::Text:
      w.Byte(type);
      w.Varint(e.Text.size());
      for (char c : e.Text) w.Byte(static_cast<uint8_t>(c));
      return;
    case PlatformEventType::Focus:
    case PlatformEventType::Pause:
      w.Byte(type | (e.On ? kFlag : 0));
      return;
    case PlatformEventType::Resize:
      w.Byte(type);
      w.Signed(e.Size.x);
      w.Signed(e.Size.y);
      return;
    case PlatformEventType::Quit:
      w.Byte(type);
      return;
  }
}

bool WholeMicros(double interval, uint64_t& micros) {
  if (!(interval >= 0 && interval < 3600)) return false;
  const double m = std::round(interval * 1e6);
  if (m / 1e6 != interval) return false;
  micros = static_cast<uint64_t>(m);
  return true;
}

}  // namespace

bool SameEvent(const PlatformEvent& a, const PlatformEvent& b) {
  if (a.Type != b.Type) return false;
  switch (a.Type) {
    case PlatformEventType::PointerDown:
    case PlatformEventType::PointerMove:
    case PlatformEventType::PointerUp:
      return a.PointerId == b.PointerId &&
             Engine::BitCast<uint32_t>(a.Position.x) == Engine::BitCast<uint32_t>(b.Position.x) &&
             Engine::BitCast<uint32_t>(a.Position.y) == Engine::BitCast<uint32_t>(b.Position.y);
    case PlatformEventType::KeyDown:
    case PlatformEventType::KeyUp:
      return a.KeyCode == b.KeyCode;
    case PlatformEventType::Text:
      return a.Text == b.Text;
    case PlatformEventType::Focus:
    case PlatformEventType::Pause:
      return a.On == b.On;
    case PlatformEventType::Resize:
      return a.Size == b.Size;
    case PlatformEventType::Quit:
      return true;
  }
  return false;
}

void InputTape::AddFrame(const FrameInput& input) {
  ++_frameCount;
  if (!_spans.empty() && input.Events.empty() && _trailing.empty()) {
    Span& last = _spans.back();
    if (last.events.empty() && last.count < UINT32_MAX &&
        Engine::BitCast<uint64_t>(last.interval) == Engine::BitCast<uint64_t>(input.Interval) &&
        last.size == input.ScreenSize &&
        Engine::BitCast<uint32_t>(last.density) == Engine::BitCast<uint32_t>(input.PixelDensity)) {
      ++last.count;
      return;
    }
  }
  Span span;
  span.interval = input.Interval;
  span.size = input.ScreenSize;
  span.density = input.PixelDensity;
  span.events = input.Events;
  span.between.swap(_trailing);
  _spans.push_back(std::move(span));
}

void InputTape::AddBetween(const PlatformEvent& event) { _trailing.push_back(event); }

bool InputTape::Reader::Next(FrameInput& input, std::vector<PlatformEvent>& between) {
  between.clear();
  while (_span < _tape->_spans.size() && _inSpan >= _tape->_spans[_span].count) {
    ++_span;
    _inSpan = 0;
  }
  if (_span >= _tape->_spans.size()) return false;
  const Span& s = _tape->_spans[_span];
  if (_inSpan == 0) between = s.between;
  input.Interval = s.interval;
  input.ScreenSize = s.size;
  input.PixelDensity = s.density;
  input.Events = s.events;
  ++_inSpan;
  return true;
}

std::vector<uint8_t> InputTape::Encode() const {
  ByteWriter w;
  w.Byte('T');
  w.Byte(kFormat);
  const Span defaults;
  double interval = defaults.interval;
  Vector2Int size = defaults.size;
  float density = defaults.density;
  for (const Span& s : _spans) {
    uint64_t micros = 0, lastMicros = 0;
    const bool sameScreen =
        s.size == size && Engine::BitCast<uint32_t>(s.density) == Engine::BitCast<uint32_t>(density);
    if (s.events.empty() && s.between.empty() && s.count == 1 && sameScreen &&
        Engine::BitCast<uint64_t>(s.interval) != Engine::BitCast<uint64_t>(interval) &&
        WholeMicros(s.interval, micros) && WholeMicros(interval, lastMicros)) {
      w.Byte(kQuietStep);
      w.Signed(static_cast<int64_t>(micros) - static_cast<int64_t>(lastMicros));
      interval = s.interval;
      continue;
    }
    if (Engine::BitCast<uint64_t>(s.interval) != Engine::BitCast<uint64_t>(interval)) {
      if (WholeMicros(s.interval, micros)) {
        w.Byte(kIntervalMicros);
        w.Varint(micros);
      } else {
        w.Byte(kIntervalBits);
        w.Word64(Engine::BitCast<uint64_t>(s.interval));
      }
      interval = s.interval;
    }
    if (s.size != size || Engine::BitCast<uint32_t>(s.density) != Engine::BitCast<uint32_t>(density)) {
      w.Byte(kScreen);
      w.Signed(s.size.x);
      w.Signed(s.size.y);
      w.Word32(Engine::BitCast<uint32_t>(s.density));
      size = s.size;
      density = s.density;
    }
    for (const PlatformEvent& e : s.between) {
      w.Byte(kBetween);
      WriteEvent(w, e);
    }
    if (s.events.empty()) {
      w.Byte(kQuiet);
      w.Varint(s.count);
    } else {
      w.Byte(kFrame);
      w.Varint(s.events.size());
      for (const PlatformEvent& e : s.events) WriteEvent(w, e);
    }
  }
  for (const PlatformEvent& e : _trailing) {
    w.Byte(kBetween);
    WriteEvent(w, e);
  }
  w.Byte(kEnd);
  return w.Take();
}

// Reads the byte form; every read is checked against the end, and the first
// failure is kept with the offset it happened at.
class TapeDecoder {
 public:
  TapeDecoder(std::span<const uint8_t> bytes, const TapeLimits& limits)
      : _in(bytes, "The input tape"), _limits(limits) {}

  Result<InputTape> Run() {
    InputTape tape;
    if (_in.Byte() != 'T') return Fail("it is not an input tape");
    if (const uint8_t format = _in.Byte(); _in.Ok() && format != kFormat) {
      return Fail("its format " + std::to_string(format) + " is not one this build reads (it reads " +
                  std::to_string(kFormat) + ")");
    }
    InputTape::Span state;
    state.count = 0;
    while (_in.Ok()) {
      const std::size_t at = _in.Offset();
      const uint8_t op = _in.Byte();
      if (!_in.Ok()) break;
      switch (op) {
        case kEnd:
          if (!_in.AtEnd()) return Fail("it goes on past its end");
          tape._trailing = std::move(state.between);
          return tape;
        case kQuiet: {
          const uint64_t count = _in.Varint();
          if (!_in.Ok()) break;
          if (count == 0 || count > _limits.MaxFrames - tape._frameCount) return Fail("it holds too many frames", at);
          AddSpan(tape, state, static_cast<uint32_t>(count), {});
          break;
        }
        case kFrame: {
          const uint64_t count = _in.Varint();
          if (!_in.Ok()) break;
          if (count == 0 || count > _limits.MaxEventsPerFrame) return Fail("a frame holds too many events", at);
          if (tape._frameCount >= _limits.MaxFrames) return Fail("it holds too many frames", at);
          std::vector<PlatformEvent> events;
          for (uint64_t i = 0; i < count && _in.Ok(); ++i) events.push_back(Event());
          if (_in.Ok()) AddSpan(tape, state, 1, std::move(events));
          break;
        }
        case kIntervalMicros: {
          const uint64_t micros = _in.Varint();
          if (_in.Ok() && micros >= 3'600'000'000ull) return Fail("a frame lasts an hour or more", at);
          state.interval = static_cast<double>(micros) / 1e6;
          break;
        }
        case kQuietStep: {
          const int64_t step = _in.Signed();
          if (!_in.Ok()) break;
          uint64_t lastMicros = 0;
          if (!WholeMicros(state.interval, lastMicros))
            return Fail("a step follows an interval it cannot step from", at);
          const int64_t micros = static_cast<int64_t>(lastMicros) + step;
          if (step < -3'600'000'000ll || step > 3'600'000'000ll || micros < 0 || micros >= 3'600'000'000ll) {
            return Fail("a frame's interval is not a time", at);
          }
          if (tape._frameCount >= _limits.MaxFrames) return Fail("it holds too many frames", at);
          state.interval = static_cast<double>(micros) / 1e6;
          AddSpan(tape, state, 1, {});
          break;
        }
        case kIntervalBits: {
          const double interval = Engine::BitCast<double>(_in.Word64());
          if (_in.Ok() && !(interval >= 0 && interval < 3600)) return Fail("a frame's interval is not a time", at);
          state.interval = interval;
          break;
        }
        case kScreen: {
          const int64_t w = _in.Signed(), h = _in.Signed();
          const float density = Engine::BitCast<float>(_in.Word32());
          if (!_in.Ok()) break;
          if (w < 1 || h < 1 || w > 65536 || h > 65536) return Fail("its screen size is out of range", at);
          if (!(density > 0 && density <= 16)) return Fail("its pixel density is out of range", at);
          state.size = {static_cast<int>(w), static_cast<int>(h)};
          state.density = density;
          break;
        }
        case kBetween: {
          if (state.between.size() >= _limits.MaxEventsPerFrame) return Fail("too many events come between frames", at);
          PlatformEvent e = Event();
          if (_in.Ok()) state.between.push_back(std::move(e));
          break;
        }
        default:
          return Fail("it holds a record of an unknown kind", at);
      }
    }
    return Result<InputTape>::Failure(_in.Error());
  }

 private:
  Result<InputTape> Fail(const std::string& why, std::optional<std::size_t> at = std::nullopt) {
    _in.Fail(why, at);
    return Result<InputTape>::Failure(_in.Error());
  }
  void Damage(const std::string& why, std::optional<std::size_t> at = std::nullopt) { _in.Fail(why, at); }

  PlatformEvent Event() {
    PlatformEvent e;
    const std::size_t at = _in.Offset();
    const uint8_t head = _in.Byte();
    if (!_in.Ok()) return e;
    const int type = head & 0x0f;
    if (type >= kTypeCount || (head & ~(0x0f | kFlag)) != 0) {
      Damage("an event is of an unknown kind", at);
      return e;
    }
    e.Type = static_cast<PlatformEventType>(type);
    const bool flag = head & kFlag;
    switch (e.Type) {
      case PlatformEventType::PointerDown:
      case PlatformEventType::PointerMove:
      case PlatformEventType::PointerUp: {
        const uint64_t id = _in.Varint();
        if (_in.Ok() && id > 255) Damage("a pointer's id is out of range", at);
        e.PointerId = static_cast<int>(id);
        if (flag) {
          const int64_t x = _in.Signed(), y = _in.Signed();
          if (_in.Ok() && (x < -10'000'000 || x > 10'000'000 || y < -10'000'000 || y > 10'000'000)) {
            Damage("a pointer is far off the screen", at);
          }
          e.Position = {static_cast<float>(x), static_cast<float>(y)};
        } else {
          e.Position = {Engine::BitCast<float>(_in.Word32()), Engine::BitCast<float>(_in.Word32())};
          if (_in.Ok() && !(std::isfinite(e.Position.x) && std::isfinite(e.Position.y))) {
            Damage("a pointer's position is not a number", at);
          }
        }
        break;
      }
      case PlatformEventType::KeyDown:
      case PlatformEventType::KeyUp: {
        const uint8_t key = _in.Byte();
        if (_in.Ok() && key >= kKeyCount) Damage("a key is of an unknown kind", at);
        e.KeyCode = static_cast<Key>(key);
        break;
      }
      case PlatformEventType::Text: {
        e.Text = _in.Text(_limits.MaxTextBytes, "a text");
        break;
      }
      case PlatformEventType::Focus:
      case PlatformEventType::Pause:
        e.On = flag;
        break;
      case PlatformEventType::Resize: {
        const int64_t w = _in.Signed(), h = _in.Signed();
        if (_in.Ok() && (w < 1 || h < 1 || w > 65536 || h > 65536)) Damage("a new screen size is out of range", at);
        e.Size = {static_cast<int>(w), static_cast<int>(h)};
        break;
      }
      case PlatformEventType::Quit:
        break;
    }
    return e;
  }

  static void AddSpan(InputTape& tape, InputTape::Span& state, uint32_t count, std::vector<PlatformEvent> events) {
    InputTape::Span span = state;
    span.count = count;
    span.events = std::move(events);
    state.between.clear();
    tape._frameCount += count;
    tape._spans.push_back(std::move(span));
  }

  ByteReader _in;
  TapeLimits _limits;
};

Result<InputTape> InputTape::Decode(std::span<const uint8_t> bytes, const TapeLimits& limits) {
  return TapeDecoder(bytes, limits).Run();
}

bool InputTape::operator==(const InputTape& other) const {
  auto sameEvents = [](const std::vector<PlatformEvent>& a, const std::vector<PlatformEvent>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!SameEvent(a[i], b[i])) return false;
    }
    return true;
  };
  if (_frameCount != other._frameCount || _spans.size() != other._spans.size()) return false;
  if (!sameEvents(_trailing, other._trailing)) return false;
  for (std::size_t i = 0; i < _spans.size(); ++i) {
    const Span &a = _spans[i], &b = other._spans[i];
    if (a.count != b.count || Engine::BitCast<uint64_t>(a.interval) != Engine::BitCast<uint64_t>(b.interval) ||
        a.size != b.size || Engine::BitCast<uint32_t>(a.density) != Engine::BitCast<uint32_t>(b.density) ||
        !sameEvents(a.events, b.events) || !sameEvents(a.between, b.between)) {
      return false;
    }
  }
  return true;
}

}  // namespace Engine

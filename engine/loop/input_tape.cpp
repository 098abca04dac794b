/*
 * Records what a frame loop was handed, plays it back, and turns it to and from compact bytes.
 * AddBetween gathers events in _trailing until AddFrame takes them into a new span; those with no
 * frame after them stay as the tape's tail. Encode walks the spans and writes only what changed
 * since the one before, and TapeDecoder rebuilds them by carrying the same state forward. The two
 * sides must therefore start from the same defaults and update the interval, screen and last
 * pointer at the same points. A Reader expands the spans back into single frames.
 */
#include "engine/loop/input_tape.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "engine/backend/frame_ticks.h"
#include "engine/core/bit_cast.h"
#include "engine/core/byte_stream.h"

namespace Engine {

namespace {

// 2: a pointer event may say it is where the last one was, or the first
// pointer's, in its first byte.
// 3: intervals of whole ticks (engine/backend/frame_ticks.h), and a change of a
// few ticks in one byte. Tapes of formats 1 and 2 still read.
constexpr uint8_t kFormat = 3;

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
  kIntervalTicks = 8,  // an interval of whole ticks
  // The interval steps by a few ticks from the last one, the step in the low
  // four bits (8 is no step), for the frame after it, which has events.
  kTickStep = 0x10,
  // The same step, then a count of quiet frames at the new interval.
  kTickRun = 0x20,
  // The same step and a short run of quiet frames in one byte: a window
  // whose pace is not whole ticks, caught up every few frames, costs a byte
  // for each run at its pace and each catching up.
  kShortTickRun = 0x40,
};
// Splits a step byte: the high four bits choose the record and the low four hold the step.
// kShortTickRun is tested by range instead, since its run length also lives in the high bits.
constexpr uint8_t kTickStepMask = 0xf0;
constexpr int kTickSteps = 16;
// A short run packs its count and step into one byte from 0x40 up: (256 - 64) / 16 allows runs of
// 1 to 12 frames, and the largest byte, 64 + 11 * 16 + 15, is exactly 255.
constexpr int kShortRunMost = (256 - kShortTickRun) / kTickSteps;
// Steps are stored with 8 added, so four bits hold -8 to 7: a step of 3 is kept as 11.
constexpr int kTickStepZero = kTickSteps / 2;

// An event's first byte: its type in the low four bits, and one flag: a
// pointer at whole pixels, or a switch that is on. A pointer event may also
// say it is the first pointer (no id follows) and that it is where the last
// pointer event was (no position follows): a tap's release costs one byte.
constexpr uint8_t kFlag = 0x10;
constexpr uint8_t kFirstPointer = 0x20;
constexpr uint8_t kSamePlace = 0x40;

// The last pointer event written or read, in the tape's order.
struct LastPointer {
  // False until the first pointer event, so that pointer 0 at the origin does not match the zeros
  // below by accident.
  bool seen = false;
  int id = 0;
  uint32_t x = 0, y = 0;  // the position's bits
};
// These two counts take Quit and Down as the last values of their enums: the decoder refuses
// anything at or above them. A type must also stay below 16 to fit the low four bits of an event's
// first byte.
constexpr int kTypeCount = static_cast<int>(PlatformEventType::Quit) + 1;
constexpr int kKeyCount = static_cast<int>(Key::Down) + 1;

// A whole number of pixels that a varint keeps exactly, or nothing.
std::optional<int64_t> WholePixels(float v) {
  // The decoder refuses whole-pixel positions beyond 10,000,000 either way, so this bound must not
  // exceed that one. A float holds every whole number up to 2^24, so the trip through an integer
  // loses nothing here.
  if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 1e7f) return std::nullopt;
  if (v == 0 && std::signbit(v)) return std::nullopt;  // -0 keeps its bits
  return static_cast<int64_t>(v);
}

// Writes one event and updates `last`, which Encode passes through all the tape's events in the
// order the decoder will read them. Pointer 0 pressed and released at (540, 960) costs a first
// byte and two numbers, then a single byte for the release.
void WriteEvent(ByteWriter& w, const PlatformEvent& e, LastPointer& last) {
  const auto type = static_cast<uint8_t>(e.Type);
  switch (e.Type) {
    case PlatformEventType::PointerDown:
    case PlatformEventType::PointerMove:
    case PlatformEventType::PointerUp: {
      const uint32_t bx = Engine::BitCast<uint32_t>(e.Position.x), by = Engine::BitCast<uint32_t>(e.Position.y);
      const bool samePlace = last.seen && last.id == e.PointerId && last.x == bx && last.y == by;
      // Updated before either return, just as the decoder does after a pointer event. Skipping it
      // on one path would make a later same-place event resolve to another position.
      last = {true, e.PointerId, bx, by};
      const uint8_t first = e.PointerId == 0 ? kFirstPointer : 0;
      if (samePlace) {
        w.Byte(type | kSamePlace | first);
        if (!first) w.Varint(static_cast<uint32_t>(e.PointerId));
        return;
      }
      const auto x = WholePixels(e.Position.x), y = WholePixels(e.Position.y);
      // x and y are optionals, so this asks whether each is whole, not whether it is nonzero: a
      // pointer at (0, 12) still takes the short form. One fractional coordinate sends both as raw
      // bits.
      w.Byte(type | (x && y ? kFlag : 0) | first);
      if (!first) w.Varint(static_cast<uint32_t>(e.PointerId));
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

// Accepts an interval only when dividing the rounded ticks back gives the same double, because the
// decoder rebuilds it with that same division. The negated range test also turns away NaN.
bool WholeTicks(double interval, int64_t& ticks) {
  if (!(interval >= 0 && interval < 3600)) return false;
  const double t = std::round(interval * kTicksPerSecond);
  if (t / kTicksPerSecond != interval) return false;
  ticks = static_cast<int64_t>(t);
  return true;
}

// The step in ticks from one interval to the next that a byte holds, or nothing.
std::optional<uint8_t> TickStep(double from, double to) {
  int64_t a = 0, b = 0;
  if (!WholeTicks(from, a) || !WholeTicks(to, b)) return std::nullopt;
  const int64_t step = b - a;
  // The range is lopsided because 8 is added: -8 becomes 0 and 7 becomes 15, while a step of 8
  // would spill into the bits that name the record.
  if (step < -kTickStepZero || step >= kTickStepZero) return std::nullopt;
  return static_cast<uint8_t>(step + kTickStepZero);
}

// Works as WholeTicks does, in millionths of a second: 0.016667 gives 16667, while 1.0 / 60.0 also
// rounds to 16667 but fails the division back and is left to another form.
bool WholeMicros(double interval, uint64_t& micros) {
  if (!(interval >= 0 && interval < 3600)) return false;
  const double m = std::round(interval * 1e6);
  if (m / 1e6 != interval) return false;
  micros = static_cast<uint64_t>(m);
  return true;
}

}  // namespace

// Compares floats by their bits, so 0 and -0 differ and a NaN equals an identical NaN. Fields the
// type does not use are ignored.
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
  // A span with events is always one frame long, and between events play only before a span's
  // first frame, so either kind forces a new span. Three alike quiet frames leave one span with a
  // count of 3.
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
  // The swap hands the waiting events to this span and leaves _trailing empty, so they are
  // delivered once and the next quiet frame can join this span.
  span.between.swap(_trailing);
  _spans.push_back(std::move(span));
}

void InputTape::AddBetween(const PlatformEvent& event) { _trailing.push_back(event); }

// Walks the tape by span and by position within the span. On false, `between` is empty and `input`
// is left as it was.
bool InputTape::Reader::Next(FrameInput& input, std::vector<PlatformEvent>& between) {
  between.clear();
  while (_span < _tape->_spans.size() && _inSpan >= _tape->_spans[_span].count) {
    ++_span;
    _inSpan = 0;
  }
  if (_span >= _tape->_spans.size()) return false;
  const Span& s = _tape->_spans[_span];
  // Only the span's first frame carries these: a span of 5 frames with one pause delivers it
  // before the first frame, not five times.
  if (_inSpan == 0) between = s.between;
  input.Interval = s.interval;
  input.ScreenSize = s.size;
  input.PixelDensity = s.density;
  input.Events = s.events;
  ++_inSpan;
  return true;
}

// Writes two leading bytes, the records of each span, then the trailing events and kEnd. Each span
// ends in exactly one record that adds frames, so the decoder can rebuild the tape span for span.
std::vector<uint8_t> InputTape::Encode() const {
  ByteWriter w;
  w.Byte('T');
  w.Byte(kFormat);
  LastPointer last;
  // Whatever equals these defaults is left out of the bytes, so changing them in Span would change
  // what existing tapes mean.
  const Span defaults;
  double interval = defaults.interval;
  Vector2Int size = defaults.size;
  float density = defaults.density;
  for (const Span& s : _spans) {
    const bool sameScreen =
        s.size == size && Engine::BitCast<uint32_t>(s.density) == Engine::BitCast<uint32_t>(density);
    const bool newInterval = Engine::BitCast<uint64_t>(s.interval) != Engine::BitCast<uint64_t>(interval);
    // The combined records add their frames at once, leaving no room in front for a screen change
    // or events. A span that has either takes the longer path below.
    const bool quiet = s.events.empty() && s.between.empty() && sameScreen;
    if (newInterval) {
      if (const std::optional<uint8_t> step = TickStep(interval, s.interval)) {
        interval = s.interval;
        if (quiet && s.count <= kShortRunMost) {
          // Five quiet frames, each 3 ticks longer than the frame before the run, give 64 + 4 * 16
          // + 11 = 139.
          w.Byte(static_cast<uint8_t>(kShortTickRun + (s.count - 1) * kTickSteps + *step));
          continue;
        }
        if (quiet) {
          w.Byte(kTickRun | *step);
          w.Varint(s.count);
          continue;
        }
        // Settles only the interval. The span goes on to its screen, events and frames below,
        // where the interval now matches and is not written again.
        w.Byte(kTickStep | *step);
      }
    }
    uint64_t micros = 0, lastMicros = 0;
    // Serves a single frame only, since this record carries no count. From 0.016667 to 0.0167 it
    // holds a step of 33, when no tick step was possible.
    if (quiet && s.count == 1 && newInterval && WholeMicros(s.interval, micros) && WholeMicros(interval, lastMicros)) {
      w.Byte(kQuietStep);
      w.Signed(static_cast<int64_t>(micros) - static_cast<int64_t>(lastMicros));
      interval = s.interval;
      continue;
    }
    // Compared afresh instead of using newInterval, which stays true after a kTickStep has already
    // brought `interval` up to date.
    if (Engine::BitCast<uint64_t>(s.interval) != Engine::BitCast<uint64_t>(interval)) {
      int64_t ticks = 0;
      if (WholeTicks(s.interval, ticks)) {
        w.Byte(kIntervalTicks);
        w.Varint(static_cast<uint64_t>(ticks));
      } else if (WholeMicros(s.interval, micros)) {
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
    // These must come before the frame record: the decoder gathers them and attaches them to the
    // next span it adds.
    for (const PlatformEvent& e : s.between) {
      w.Byte(kBetween);
      WriteEvent(w, e, last);
    }
    if (s.events.empty()) {
      w.Byte(kQuiet);
      w.Varint(s.count);
    } else {
      w.Byte(kFrame);
      w.Varint(s.events.size());
      for (const PlatformEvent& e : s.events) WriteEvent(w, e, last);
    }
  }
  for (const PlatformEvent& e : _trailing) {
    w.Byte(kBetween);
    WriteEvent(w, e, last);
  }
  w.Byte(kEnd);
  return w.Take();
}

// Reads the byte form; every read is checked against the end, and the first
// failure is kept with the offset it happened at.
class TapeDecoder {
 public:
  // The class stays outside the unnamed namespace because InputTape's friend declaration names
  // Engine::TapeDecoder; moved inside, it would lose access to Span.
  TapeDecoder(std::span<const uint8_t> bytes, const TapeLimits& limits)
      : _in(bytes, "The input tape"), _limits(limits) {}

  // Reads records until kEnd, the only way to a successful result. When a read fails, its case
  // breaks out, the loop's test stops and the reader's error is returned, so bytes that end early
  // never give a partial tape.
  Result<InputTape> Run() {
    InputTape tape;
    if (_in.Byte() != 'T') return Fail("it is not an input tape");
    const uint8_t format = _in.Byte();
    _format = format;
    if (_in.Ok() && (format < 1 || format > kFormat)) {
      return Fail("its format " + std::to_string(format) + " is not one this build reads (it reads " +
                  std::to_string(kFormat) + ")");
    }
    // Starts from the same Span defaults as Encode, then carries the interval, screen and waiting
    // events from record to record. The count is only a placeholder, as AddSpan sets the real one.
    InputTape::Span state;
    state.count = 0;
    while (_in.Ok()) {
      const std::size_t at = _in.Offset();
      const uint8_t op = _in.Byte();
      if (!_in.Ok()) break;
      // These bytes hold a step within themselves, so they are matched by range before the switch.
      // In tapes of older formats they fall to the unknown kind.
      if (_format >= 3 &&
          (op >= kShortTickRun || (op & kTickStepMask) == kTickStep || (op & kTickStepMask) == kTickRun)) {
        const bool shortRun = op >= kShortTickRun;
        int64_t ticks = 0;
        if (!WholeTicks(state.interval, ticks)) return Fail("a step follows an interval it cannot step from", at);
        // For byte 139, 139 - 64 = 75: the step is 75 % 16 - 8 = 3, and the run below is 75 / 16 +
        // 1 = 5 frames.
        ticks += (shortRun ? (op - kShortTickRun) % kTickSteps : op & ~kTickStepMask) - kTickStepZero;
        if (ticks < 0) return Fail("a frame's interval is not a time", at);
        state.interval = static_cast<double>(ticks) / kTicksPerSecond;
        // kTickStep adds no frames; it only sets the interval for the records that follow.
        if (op < kTickRun) continue;
        const uint64_t count = shortRun ? (op - kShortTickRun) / kTickSteps + 1 : _in.Varint();
        if (!_in.Ok()) break;
        // _frameCount never passes MaxFrames, so the subtraction cannot wrap, whereas adding a
        // huge count to it could.
        if (count == 0 || count > _limits.MaxFrames - tape._frameCount) return Fail("it holds too many frames", at);
        AddSpan(tape, state, static_cast<uint32_t>(count), {});
        continue;
      }
      switch (op) {
        case kEnd:
          if (!_in.AtEnd()) return Fail("it goes on past its end");
          // Events gathered since the last frame have no frame to precede, so they become the
          // trailing ones.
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
          // Zero is refused too, since Encode keeps a frame without events in a quiet record.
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
        case kIntervalTicks: {
          const uint64_t ticks = _in.Varint();
          if (!_in.Ok()) break;
          if (_format < 3) return Fail("it holds a record of an unknown kind", at);
          if (ticks >= 3600 * static_cast<uint64_t>(kTicksPerSecond)) return Fail("a frame lasts an hour or more", at);
          state.interval = static_cast<double>(ticks) / kTicksPerSecond;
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
          // The negated form also refuses NaN, for which both comparisons are false.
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
  // Marks the reader as failed where there is no result to return, inside Event. Run tests
  // _in.Ok() before it keeps an event.
  void Damage(const std::string& why, std::optional<std::size_t> at = std::nullopt) { _in.Fail(why, at); }

  PlatformEvent Event() {
    PlatformEvent e;
    const std::size_t at = _in.Offset();
    const uint8_t head = _in.Byte();
    if (!_in.Ok()) return e;
    const int type = head & 0x0f;
    const uint8_t flags = static_cast<uint8_t>(head & 0xf0);
    e.Type = static_cast<PlatformEventType>(type);
    // Format 1 had only the whole-pixel flag, so the newer pointer bits count as damage there.
    // Same-place and whole-pixel exclude each other, because no position follows the first.
    const uint8_t allowed = !e.IsPointer() ? kFlag : _format >= 2 ? (kFlag | kFirstPointer | kSamePlace) : kFlag;
    if (type >= kTypeCount || (flags & ~allowed) != 0 || ((flags & kSamePlace) && (flags & kFlag))) {
      Damage("an event is of an unknown kind", at);
      return e;
    }
    const bool flag = head & kFlag;
    switch (e.Type) {
      case PlatformEventType::PointerDown:
      case PlatformEventType::PointerMove:
      case PlatformEventType::PointerUp: {
        const uint64_t id = (flags & kFirstPointer) ? 0 : _in.Varint();
        if (_in.Ok() && id > 255) Damage("a pointer's id is out of range", at);
        e.PointerId = static_cast<int>(id);
        if (flags & kSamePlace) {
          // Only the tape's latest pointer event is remembered, so when two fingers take turns
          // neither can use the same-place form.
          if (!_last.seen || _last.id != e.PointerId) {
            Damage("a pointer is where no pointer was", at);
            break;
          }
          e.Position = {Engine::BitCast<float>(_last.x), Engine::BitCast<float>(_last.y)};
        } else if (flag) {
          const int64_t x = _in.Signed(), y = _in.Signed();
          if (_in.Ok() && (x < -10'000'000 || x > 10'000'000 || y < -10'000'000 || y > 10'000'000)) {
            Damage("a pointer is far off the screen", at);
          }
          e.Position = {static_cast<float>(x), static_cast<float>(y)};
        } else {
          // A braced list evaluates its parts left to right, which keeps x before y as written.
          // Two arguments of an ordinary call would not promise that order.
          e.Position = {Engine::BitCast<float>(_in.Word32()), Engine::BitCast<float>(_in.Word32())};
          if (_in.Ok() && !(std::isfinite(e.Position.x) && std::isfinite(e.Position.y))) {
            Damage("a pointer's position is not a number", at);
          }
        }
        _last = {true, e.PointerId, Engine::BitCast<uint32_t>(e.Position.x), Engine::BitCast<uint32_t>(e.Position.y)};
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

  // Copies the carried state into a span, then clears the waiting events so that they play before
  // this span alone. Interval, size and density stay for the next record.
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
  uint8_t _format = kFormat;
  LastPointer _last;
};

Result<InputTape> InputTape::Decode(std::span<const uint8_t> bytes, const TapeLimits& limits) {
  return TapeDecoder(bytes, limits).Run();
}

// Compares spans as stored, not frames as played: runs of 2 and 3 alike quiet frames differ from a
// single run of 5.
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

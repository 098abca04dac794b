#pragma once
// Everything a frame loop was handed, frame by frame: each frame's interval,
// screen size, pixel density and events, and the application events delivered
// between frames. The world is decided by its seed and by this, so a tape run
// through the same game again gives the same frames.
//
// Kept as bytes (Encode/Decode) small enough to attach to a bug report: a run
// of frames with nothing new costs one count, an interval of whole ticks
// (a window's and a page's, engine/backend/frame_ticks.h) a byte when it moves
// by a few, of whole microseconds a few bytes, a pointer at whole pixels a
// few more. In memory a
// run of quiet frames is one span too, so a decoded tape takes memory in
// proportion to its bytes, never to its frames. Decode reads hostile bytes
// safely: it never reads past the span it is given, keeps to its limits, and
// names the offset at which a damaged tape went wrong.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/backend/frame_input.h"
#include "engine/backend/platform_event.h"
#include "engine/core/result.h"

namespace Engine {

struct TapeLimits {
  std::size_t MaxFrames = 1'080'000;  // five hours at 60 frames a second
  std::size_t MaxEventsPerFrame = 1024;
  std::size_t MaxTextBytes = 256;
};

class InputTape {
 public:
  // Adds the frame a loop is about to run, its input as polled.
  void AddFrame(const FrameInput& input);
  // Adds an application event delivered before the next frame.
  void AddBetween(const PlatformEvent& event);

  std::size_t FrameCount() const { return _frameCount; }

  // Plays the tape back from its first frame.
  class Reader {
   public:
    // Fills the next frame's input and the events to deliver before it;
    // false after the last frame.
    bool Next(FrameInput& input, std::vector<PlatformEvent>& between);
    // Events delivered after the last frame (a pause before a quit, say).
    const std::vector<PlatformEvent>& Trailing() const { return _tape->_trailing; }

   private:
    friend class InputTape;
    explicit Reader(const InputTape& tape) : _tape(&tape) {}
    const InputTape* _tape;
    std::size_t _span = 0;
    uint32_t _inSpan = 0;
  };
  Reader Read() const { return Reader(*this); }

  std::vector<uint8_t> Encode() const;
  // The tape, or one sentence naming the offset where the bytes went wrong.
  static Result<InputTape> Decode(std::span<const uint8_t> bytes, const TapeLimits& limits = {});

  bool operator==(const InputTape& other) const;

 private:
  // Frames alike in their interval, size and density; only a span of one frame
  // has events of its own. `between` goes before the span's first frame.
  struct Span {
    uint32_t count = 1;
    double interval = 1.0 / 60.0;
    Vector2Int size{1080, 1920};
    float density = 1;
    std::vector<PlatformEvent> events;
    std::vector<PlatformEvent> between;
  };
  friend class TapeDecoder;

  std::vector<Span> _spans;
  std::vector<PlatformEvent> _trailing;  // delivered since the last frame
  std::size_t _frameCount = 0;
};

// Whether two events are the same in every field their kind uses.
bool SameEvent(const PlatformEvent& a, const PlatformEvent& b);

}  // namespace Engine

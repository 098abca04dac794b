/*
 * Steps a frame loop through a tape: PlayFrame loads a frame and delivers the events before it,
 * then PollFrame hands that frame to the loop.
 */
#include "engine/loop/tape_playback.h"

#include <utility>

#include "engine/loop/frame_loop.h"

namespace Engine {

TapePlayback::TapePlayback(std::unique_ptr<Backend> inner, const InputTape& tape)
    : _inner(std::move(inner)), _reader(tape.Read()) {}

bool TapePlayback::PlayFrame(FrameLoop& loop) {
  if (_finished) return false;
  if (!_reader.Next(_next, _between)) {
    _finished = true;
    for (const PlatformEvent& e : _reader.Trailing()) loop.Deliver(e);
    return false;
  }
  for (const PlatformEvent& e : _between) loop.Deliver(e);
  ++_played;
  if (!loop.RunFrame()) {
    _finished = true;
    return false;
  }
  return true;
}

void TapePlayback::PollFrame(FrameInput& input) {
  input.Interval = _next.Interval;
  input.ScreenSize = _next.ScreenSize;
  input.PixelDensity = _next.PixelDensity;
  input.Events.clear();
  // The swap empties _next.Events, so polling again before the next PlayFrame gives no events
  // twice.
  input.Events.swap(_next.Events);
}

}  // namespace Engine

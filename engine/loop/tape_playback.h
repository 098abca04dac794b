#pragma once
// Plays an input tape through a frame loop: a backend whose frames come from
// the tape, and whose picture, sound, storage and device are those of the
// backend it wraps (headless, to check a run; a window, to watch one).
#include <memory>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/loop/input_tape.h"

namespace Engine {

class FrameLoop;

class TapePlayback final : public Backend {
 public:
  // The tape must outlive the playback.
  TapePlayback(std::unique_ptr<Backend> inner, const InputTape& tape);

  // Delivers what came between the frames and runs the tape's next frame.
  // False once the tape is over (its trailing events are then delivered) or
  // the loop has ended.
  bool PlayFrame(FrameLoop& loop);
  bool Finished() const { return _finished; }
  std::size_t FramesPlayed() const { return _played; }
  // The interval of the frame played last: a player at the recorded pace
  // plays frames until they add up to the real time gone by.
  double LastInterval() const { return _lastInterval; }

  // The tape's frame, prepared by PlayFrame.
  void PollFrame(FrameInput& input) override;
  Video& GetVideo() override { return _inner->GetVideo(); }
  Audio& GetAudio() override { return _inner->GetAudio(); }
  Storage& GetStorage() override { return _inner->GetStorage(); }
  Device& GetDevice() override { return _inner->GetDevice(); }
  Backend& Inner() { return *_inner; }

 private:
  std::unique_ptr<Backend> _inner;
  InputTape::Reader _reader;
  FrameInput _next;
  std::vector<PlatformEvent> _between;
  std::size_t _played = 0;
  double _lastInterval = 0;
  bool _finished = false;
};

}  // namespace Engine

#pragma once
// The engine's main loop, one frame at a time: a desktop loop calls RunFrame
// until it answers false, the browser calls it from its per-frame callback,
// and the headless runner calls it as often as a script asks. All three run
// the same frames.
#include <functional>
#include <vector>

#include "engine/backend/audio_command.h"
#include "engine/backend/backend.h"
#include "engine/backend/draw_list.h"
#include "engine/backend/frame_input.h"

namespace Engine {

class InputTape;
class World;

class FrameLoop {
 public:
  FrameLoop(World& world, Backend& backend) : _world(world), _backend(backend) {}

  // Takes the backend's input, delivers the application's events between
  // frames, runs one frame of the world and hands the backend the frame's
  // drawing and sound. False once the backend has asked to quit: that frame is
  // not run, the world has had its quit notification and storage is flushed.
  bool RunFrame();
  // Runs n frames, or fewer when the backend asks to quit.
  void RunFrames(int n);
  bool QuitRequested() const { return _quit; }

  // Delivers one application event now, between frames: focus, pause (storage
  // is flushed once the world has heard of a pause), resize or quit. Input
  // events go to the world's input for the next frame.
  void Deliver(const PlatformEvent& event);

  // From now on every frame's input and every event delivered between frames
  // is added to `tape` (null stops it), so the run can be played again. What
  // the game itself asks for (its own quit) is not input and is not kept.
  void RecordInto(InputTape* tape) { _tape = tape; }
  // Called after every frame the world ran, once it has been presented.
  void SetFrameObserver(std::function<void()> observer) { _observer = std::move(observer); }

 private:
  World& _world;
  Backend& _backend;
  // Kept from frame to frame so a steady frame allocates nothing.
  FrameInput _input;
  // Shown for a world that draws nothing.
  DrawList _drawList;
  std::vector<AudioCommand> _audio;
  bool _quit = false;
  InputTape* _tape = nullptr;
  std::function<void()> _observer;
  bool _inFrame = false;
};

}  // namespace Engine

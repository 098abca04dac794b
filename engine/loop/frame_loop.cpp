#include "engine/loop/frame_loop.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/loop/input_tape.h"
#include "engine/render/graphics.h"

namespace Engine {

void FrameLoop::Deliver(const PlatformEvent& event) {
  if (_tape && !_inFrame) _tape->AddBetween(event);
  switch (event.Type) {
    case PlatformEventType::Focus:
      _world.SendApplicationFocus(event.On);
      return;
    case PlatformEventType::Pause:
      _world.SendApplicationPause(event.On);
      if (event.On) _backend.GetStorage().Flush();
      return;
    case PlatformEventType::Resize:
      _world.SetScreenSize(event.Size);
      return;
    case PlatformEventType::Quit:
      if (_quit) return;
      _quit = true;
      _world.SendApplicationQuit();
      _backend.GetStorage().Flush();
      return;
    default:
      _world.GetInput().Push(event);
      return;
  }
}

bool FrameLoop::RunFrame() {
  if (_quit) return false;
  _backend.PollFrame(_input);
  if (_tape) _tape->AddFrame(_input);
  _inFrame = true;
  for (const PlatformEvent& e : _input.Events) Deliver(e);
  if (_quit) {
    _inFrame = false;
    return false;
  }
  // The size the frame draws at; resize events only tell when it changed.
  _world.SetScreenSize(_input.ScreenSize);
  _world.SetPixelDensity(_input.PixelDensity);

  _world.Frame(_input.Interval);

  // The world's drawing, when it has any, built during its render stage.
  const Graphics* graphics = Graphics::Of(_world);
  _backend.GetVideo().Present(graphics ? graphics->LastFrame() : _drawList);
  _audio.clear();
  _audio.swap(_world.AudioCommands());
  _backend.GetAudio().Submit(_audio);
  // The game asked to end (a quit confirmed in its menu): the frame it asked
  // in is complete, and it ends as when the backend asks.
  if (_backend.GetDevice().QuitRequested()) Deliver(PlatformEvent::Quit());
  _inFrame = false;
  if (_observer) _observer();
  return true;
}

void FrameLoop::RunFrames(int n) {
  for (int i = 0; i < n && RunFrame(); ++i) {
  }
}

}  // namespace Engine

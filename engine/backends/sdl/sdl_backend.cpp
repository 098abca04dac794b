#include "engine/backends/sdl/sdl_backend.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Engine {

Result<std::unique_ptr<SdlBackend>> SdlBackend::Create(SdlOptions options) {
  using Made = Result<std::unique_ptr<SdlBackend>>;
  // A touch is reported once, as a finger; the mouse is never a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return Made::Failure(std::string("No window can be opened: ") + SDL_GetError() + ".");
  // When no display answers, SDL falls back to a driver whose windows nobody
  // sees; the game would run on unseen. Only a driver asked for by name may be such.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return Made::Failure("No window can be opened: no display answers (DISPLAY is \"" +
                         std::string(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") + "\").");
  }
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->_window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Window.x,
                                options.Window.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!b->_window) return Made::Failure(std::string("No window can be opened: ") + SDL_GetError() + ".");
  b->_video = std::make_unique<SdlVideo>(b->_window, options.Window, options.Warn);
  if (!b->_video->Ok()) return Made::Failure(b->_video->Error());
  b->_audio = std::make_unique<SdlAudio>(options.Warn);
  b->_storage = std::move(options.Files);
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(b->_window), &mode) == 0 && mode.refresh_rate > 0)
    b->_framePeriod = 1.0 / mode.refresh_rate;
  // Nothing types text yet; without this, SDL would turn every key into text too.
  SDL_StopTextInput();
  b->_events.SetView(b->_video->View(), b->_video->PixelDensity(), b->_video->Drawable());
  return Made(std::move(b));
}

SdlBackend::~SdlBackend() {
  _audio.reset();
  _video.reset();
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::waitForTheNextFrame() {
  // With a working vertical sync the present has waited already; a little
  // less than a period is asked for, so this never costs a refresh.
  if (_lastFrame == 0) return;
  double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - _lastFrame) / frequency;
  double wait = 0.9 * _framePeriod - elapsed;
  if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
}

void SdlBackend::waitWhileMinimised(std::vector<PlatformEvent>& events) {
  // No frames run in the background, as on a phone; the events that bring
  // the window back are still delivered.
  SDL_Event e;
  while (_events.Minimised() && SDL_WaitEvent(&e)) {
    _events.Translate(e, events);
    if (!events.empty() && events.back().Type == PlatformEventType::Quit) return;
  }
}

void SdlBackend::PollFrame(FrameInput& input) {
  input.Events.clear();
  if (_events.Minimised()) waitWhileMinimised(input.Events);
  waitForTheNextFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      // The new view first, so pointer events after it land where they should.
      if (_video->Measure()) {
        _events.SetView(_video->View(), _video->PixelDensity(), _video->Drawable());
        input.Events.push_back(PlatformEvent::Resize(_video->ScreenSize()));
      }
      continue;
    }
    _events.Translate(e, input.Events);
  }
  for (PlatformEvent& pushed : _pushed) input.Events.push_back(std::move(pushed));
  _pushed.clear();

  Uint64 now = SDL_GetPerformanceCounter();
  input.Interval = _ticks.Next(_lastFrame == 0 ? _framePeriod
                                               : static_cast<double>(now - _lastFrame) /
                                                     static_cast<double>(SDL_GetPerformanceFrequency()));
  _lastFrame = now;
  input.ScreenSize = _video->ScreenSize();
  input.PixelDensity = _video->PixelDensity();
}

}  // namespace Engine

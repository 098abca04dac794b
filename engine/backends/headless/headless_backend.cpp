/*
 * Feeds the engine scripted frames: pushed events wait in a queue until PollFrame hands them over
 * with the current interval and screen.
 */
#include "engine/backends/headless/headless_backend.h"

#include <utility>

#include "engine/backends/headless/large_allocations.h"
#include "engine/backends/headless/memory_storage.h"

namespace Engine {

HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : _interval(options.FrameInterval),
      _video(options.Screen, options.PixelDensity),
      _storage(options.Files ? std::move(options.Files) : std::make_unique<MemoryStorage>()) {
  ReturnLargeAllocationsToSystem();
}

void HeadlessBackend::Push(PlatformEvent event) { _pending.push_back(std::move(event)); }

void HeadlessBackend::Resize(Vector2Int screen, float density) {
  // The size changes before the event is queued, so the next poll reports both together.
  _video.SetScreen(screen, density);
  Push(PlatformEvent::Resize(screen));
}

void HeadlessBackend::PollFrame(FrameInput& input) {
  input.Interval = _interval;
  input.ScreenSize = _video.ScreenSize();
  input.PixelDensity = _video.PixelDensity();
  // Without this clear, the swap would put the previous frame's events into the queue and replay
  // them a frame later.
  input.Events.clear();
  // Swapping keeps both vectors' memory, so a steady run allocates nothing here.
  input.Events.swap(_pending);
}

}  // namespace Engine

#pragma once
// No window: a fixed clock (1/60 s a frame unless told otherwise), a screen
// that is only a size, events a script pushes, recorded sound and vibration,
// and storage in a folder or in memory. Every run with the same script is the
// same run.
#include <memory>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backends/headless/headless_video.h"
#include "engine/backends/headless/recording_audio.h"

namespace Engine {

struct HeadlessOptions {
  static constexpr double kFrameInterval = 1.0 / 60.0;
  Vector2Int Screen{1080, 1920};
  float PixelDensity = 1;
  double FrameInterval = kFrameInterval;
  // Null keeps the settings in memory and no files.
  std::unique_ptr<Storage> Files;
};

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(HeadlessOptions options = {});

  // Handed to the next frame, after the events pushed before it.
  void Push(PlatformEvent event);
  // A new screen from the next frame on, announced with a resize event.
  void Resize(Vector2Int screen, float density);
  // The interval of every later frame (a slow machine, a hitch).
  void SetFrameInterval(double seconds) { _interval = seconds; }
  double FrameInterval() const { return _interval; }

  void PollFrame(FrameInput& input) override;
  HeadlessVideo& GetVideo() override { return _video; }
  RecordingAudio& GetAudio() override { return _audio; }
  Storage& GetStorage() override { return *_storage; }
  RecordingDevice& GetDevice() override { return _device; }

 private:
  double _interval;
  HeadlessVideo _video;
  RecordingAudio _audio;
  std::unique_ptr<Storage> _storage;
  RecordingDevice _device;
  std::vector<PlatformEvent> _pending;
};

}  // namespace Engine

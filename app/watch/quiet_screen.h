#pragma once
// A backend over another that can, for a while, show nothing and play
// no sound effects: a run skipped to its end plays thousands of frames in one of the
// viewer's, and neither showing each (a window waits for the screen's
// refresh) nor a burst of all their sounds is wanted. Input, storage and the
// device are the wrapped backend's throughout.
#include <memory>
#include <span>
#include <vector>

#include "engine/backend/audio.h"
#include "engine/backend/backend.h"
#include "engine/backend/video.h"

namespace App {

class QuietScreen final : public Engine::Backend {
 public:
  explicit QuietScreen(std::unique_ptr<Engine::Backend> inner);

  // While quiet, frames are drawn into the world but not shown and sounds not played.
  void SetQuiet(bool quiet) { _quiet = quiet; }
  Engine::Backend& Inner() { return *_inner; }

  void PollFrame(Engine::FrameInput& input) override { _inner->PollFrame(input); }
  Engine::Video& GetVideo() override { return _video; }
  Engine::Audio& GetAudio() override { return _audio; }
  Engine::Storage& GetStorage() override { return _inner->GetStorage(); }
  Engine::Device& GetDevice() override { return _inner->GetDevice(); }

 private:
  class Picture final : public Engine::Video {
   public:
    explicit Picture(QuietScreen& owner) : _owner(owner) {}
    Engine::Vector2Int ScreenSize() const override { return _owner._inner->GetVideo().ScreenSize(); }
    float PixelDensity() const override { return _owner._inner->GetVideo().PixelDensity(); }
    Engine::TextureMaker& Textures() override { return _owner._inner->GetVideo().Textures(); }
    void Present(const Engine::DrawList& frame) override {
      if (!_owner._quiet) _owner._inner->GetVideo().Present(frame);
    }

   private:
    QuietScreen& _owner;
  };
  class Sound final : public Engine::Audio {
   public:
    explicit Sound(QuietScreen& owner) : _owner(owner) {}
    void Load(int id, const Engine::AudioClip& clip) override { _owner._inner->GetAudio().Load(id, clip); }
    void Submit(std::span<const Engine::AudioCommand> commands) override;

   private:
    QuietScreen& _owner;
    std::vector<Engine::AudioCommand> _kept;
  };

  std::unique_ptr<Engine::Backend> _inner;
  Picture _video{*this};
  Sound _audio{*this};
  bool _quiet = false;
};

}  // namespace App

#pragma once
// The game's sounds, synthesised on a thread of their own while the first
// frames are drawn, then handed to the backend's sound output on the main
// thread. Clip i of Content::MakeGameSounds() is loaded under id i + 1.
// They are made once per process: every later game gets the same clips.
#include <future>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Engine {
class Audio;
}

namespace App {

class SoundLoader {
 public:
  SoundLoader();
  ~SoundLoader();
  SoundLoader(const SoundLoader&) = delete;
  SoundLoader& operator=(const SoundLoader&) = delete;

  // Loads the clips into audio once they are made; true once they are.
  bool Poll(Engine::Audio& audio);
  // Waits for the clips and loads them (headless runs, which must not
  // depend on how fast a thread was).
  void Wait(Engine::Audio& audio);
  bool Loaded() const { return _loaded; }
  // Makes this process's clips now, so that processes forked from it start
  // with them made (autoplay's sessions).
  static void MakeNow();

 private:
  void load(Engine::Audio& audio);

  std::shared_future<std::vector<Engine::AudioClip>> _clips;
  bool _loaded = false;
};

}  // namespace App

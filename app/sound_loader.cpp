#include "app/sound_loader.h"

#include <chrono>

#include "content/sounds/sound_bank.h"
#include "engine/backend/audio.h"

namespace App {

namespace {
std::shared_future<std::vector<Engine::AudioClip>> GameSounds() {
  // Made once per process and kept for every later game.
  static auto* sounds = new std::shared_future<std::vector<Engine::AudioClip>>(
#ifdef __EMSCRIPTEN__
      // No threads in the page: made on first use (the page makes its own, a few a frame).
      std::async(std::launch::deferred, [] { return Content::MakeGameSounds(); }).share());
#else
      std::async(std::launch::async, [] { return Content::MakeGameSounds(); }).share());
#endif
  return *sounds;
}
}  // namespace

SoundLoader::SoundLoader() : _clips(GameSounds()) {}

// Waiting also ends the thread that made them: nothing is left running to fork.
void SoundLoader::MakeNow() { GameSounds().wait(); }

// A game that ends before its sounds are made waits for them: the thread
// must not outlive what it works with (static tables, the process's exit).
SoundLoader::~SoundLoader() {
#ifndef __EMSCRIPTEN__
  _clips.wait();
#endif
}

bool SoundLoader::Poll(Engine::Audio& audio) {
  if (_loaded) return true;
  if (_clips.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  load(audio);
  return true;
}

void SoundLoader::Wait(Engine::Audio& audio) {
  if (!_loaded) load(audio);
}

void SoundLoader::load(Engine::Audio& audio) {
  const std::vector<Engine::AudioClip>& clips = _clips.get();
  for (std::size_t i = 0; i < clips.size(); ++i) audio.Load(static_cast<int>(i) + 1, clips[i]);
  _loaded = true;
}

}  // namespace App

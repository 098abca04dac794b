#include "content/sounds/sound_bank.h"

#include "content/sounds/background_music.h"
#include "content/sounds/sound_effects.h"

namespace Content {

std::vector<Engine::AudioClip> MakeGameSounds() {
  std::vector<Engine::AudioClip> clips;
  for (int combo = 0; combo < ShootSoundCount; ++combo) clips.push_back(MakeShootSound(combo));
  clips.push_back(MakeCoinSound());
  clips.push_back(MakeGameOverSound());
  clips.push_back(MakeButtonSound());
  clips.push_back(MakeBackgroundMusic());
  return clips;
}

}  // namespace Content

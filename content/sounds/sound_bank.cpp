/*
 * Gives every game sound a fixed index: the shots come first, then coin, game over, button and
 * music. Clip and name are chosen by separate switches that must keep the same order, since ids
 * are derived from the index.
 */
#include "content/sounds/sound_bank.h"

#include "content/sounds/background_music.h"
#include "content/sounds/sound_effects.h"
#include "game/services/c.h"

namespace Content {

// 11 shots and 4 others make 15, so valid indices run from 0 to 14. A new case in the switches
// below has to raise the 4.
int GameSoundCount() { return ShootSoundCount + 4; }

Engine::AudioClip MakeGameSound(int index) {
  if (index >= 0 && index < ShootSoundCount) return MakeShootSound(index);
  // Index 12 gives 12 - 11 = 1, the game-over sound. A negative index stays negative here and ends
  // in the default.
  switch (index - ShootSoundCount) {
    case 0:
      return MakeCoinSound();
    case 1:
      return MakeGameOverSound();
    case 2:
      return MakeButtonSound();
    case 3:
      return MakeBackgroundMusic();
    default:
      return {};
  }
}

std::string GameSoundName(int index) {
  if (index >= 0 && index < ShootSoundCount) return C::AudioKeys::Shoot + std::to_string(index);
  switch (index - ShootSoundCount) {
    case 0:
      return C::AudioKeys::Coin;
    case 1:
      return C::AudioKeys::Gameover;
    case 2:
      return C::AudioKeys::Touch;
    case 3:
      return C::AudioKeys::Background;
    default:
      return {};
  }
}

std::vector<Engine::AudioClip> MakeGameSounds() {
  std::vector<Engine::AudioClip> clips;
  for (int i = 0; i < GameSoundCount(); ++i) clips.push_back(MakeGameSound(i));
  return clips;
}

}  // namespace Content

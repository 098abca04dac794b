/*
 * Holds one replaceable callback for the whole program and passes sound ids to it; while it is
 * empty, ids are dropped.
 */
#include "game/gameplay/board_sounds.h"

#include "game/services/c.h"

namespace Gameplay {
namespace {
SoundHook& hook() {
  static SoundHook h;
  return h;
}
}  // namespace

void SetBoardSoundHook(SoundHook h) { hook() = std::move(h); }

void PlayBoardSound(const std::string& audioId) {
  if (hook()) hook()(audioId);
}

std::string ComboSoundId(int comboCount) { return C::AudioKeys::Shoot + std::to_string(comboCount); }

}  // namespace Gameplay

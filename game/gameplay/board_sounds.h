#pragma once
// The one door through which the board and the run play their sounds. Start-up
// points it at the game's audio player; until then, and in tests that do not
// listen, sounds go nowhere.
#include <functional>
#include <string>

namespace Gameplay {

using SoundHook = std::function<void(const std::string& audioId)>;

// Replaces the hook; an empty one silences the board.
void SetBoardSoundHook(SoundHook hook);
void PlayBoardSound(const std::string& audioId);

// The sound of a merge by the combo count: "shoot" and the count in decimal.
std::string ComboSoundId(int comboCount);

}  // namespace Gameplay

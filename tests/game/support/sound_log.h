#pragma once
// Listens at the board's sound door for as long as it lives.
#include <string>
#include <utility>
#include <vector>

#include "game/gameplay/board_sounds.h"

namespace Testing {

struct SoundLog {
  SoundLog() {
    Gameplay::SetBoardSoundHook([this](const std::string& id) { played.push_back(id); });
  }
  ~SoundLog() { Gameplay::SetBoardSoundHook({}); }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
  // The ids played since the last call.
  std::vector<std::string> Take() { return std::exchange(played, {}); }
  std::vector<std::string> played;
};

}  // namespace Testing

#pragma once
// A sound output with no speaker: it keeps the clips it was given and every
// command, in order, so runs and tests can check what would have been heard.
#include <map>
#include <string>
#include <vector>

#include "engine/backend/audio.h"

namespace Engine {

class RecordingAudio final : public Audio {
 public:
  void Load(int id, const AudioClip& clip) override { _clipNames[id] = clip.name; }
  void Submit(std::span<const AudioCommand> commands) override {
    _commands.insert(_commands.end(), commands.begin(), commands.end());
  }

  // Every command submitted since the last Clear.
  const std::vector<AudioCommand>& Commands() const { return _commands; }
  void Clear() { _commands.clear(); }
  // The name of the clip loaded under id; empty when none was.
  std::string ClipName(int id) const {
    auto it = _clipNames.find(id);
    return it == _clipNames.end() ? std::string() : it->second;
  }

 private:
  std::map<int, std::string> _clipNames;
  std::vector<AudioCommand> _commands;
};

}  // namespace Engine

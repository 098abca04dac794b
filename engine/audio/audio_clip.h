#pragma once
// A sound in memory: mono 16-bit PCM at a fixed sample rate. The synthesiser
// makes these at start-up; backends play them and the sounds tool writes
// them as WAV files.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct AudioClip {
  static constexpr int kSampleRate = 44100;
  std::string name;
  std::vector<std::int16_t> samples;
  bool loops = false;  // music loops seamlessly; effects play once

  double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace Engine

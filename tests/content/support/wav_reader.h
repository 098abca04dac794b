#pragma once
// Reads back the WAV files the game writes, checking every header field on the way,
// so a test can compare the samples with the clip they came from.
#include <cstdint>
#include <vector>

#include "engine/core/result.h"

namespace SoundCheck {

struct WavContents {
  int Channels = 0, SampleRate = 0, BitsPerSample = 0;
  std::vector<std::int16_t> Samples;
};

// A failure, saying what is wrong, unless the bytes are a well-formed 16-bit PCM WAV
// file whose sizes agree with one another.
Engine::Result<WavContents> ReadWav(const std::vector<std::uint8_t>& bytes);

}  // namespace SoundCheck

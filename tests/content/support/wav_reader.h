#pragma once
// Reads back the WAV files the game writes, checking every header field on the way,
// so a test can compare the samples with the clip they came from.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SoundCheck {

struct WavContents {
  int Channels = 0, SampleRate = 0, BitsPerSample = 0;
  std::vector<std::int16_t> Samples;
};

// Nothing, with `problem` set, unless the bytes are a well-formed 16-bit PCM WAV file
// whose sizes agree with one another.
std::optional<WavContents> ReadWav(const std::vector<std::uint8_t>& bytes, std::string* problem = nullptr);

}  // namespace SoundCheck

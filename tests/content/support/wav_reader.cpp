/*
 * Parses a WAV file held in memory and accepts one layout only: a 44-byte header, with the format
 * chunk first and the data chunk filling the rest. ReadWav checks the fields through small
 * little-endian readers and stops at the first mismatch with a reason. The length check must stay
 * first, because the readers and the tag comparison do no bounds checks.
 */
#include "content/support/wav_reader.h"

#include <cstring>

namespace SoundCheck {
namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The top byte is made unsigned before its shift, since 128 or more would not fit a signed int.
  // Bytes 44 AC 00 00 in hex give 44100.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool Tag(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

Engine::Result<WavContents> ReadWav(const std::vector<std::uint8_t>& b) {
  auto fail = [](const char* why) { return Engine::Result<WavContents>::Failure(why); };
  if (b.size() < 44) return fail("shorter than a WAV header");
  if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return fail("not a RIFF WAVE file");
  if (Read32(b, 4) != b.size() - 8) return fail("the RIFF size does not match the file");
  if (!Tag(b, 12, "fmt ") || Read32(b, 16) != 16) return fail("no 16-byte format chunk first");
  if (Read16(b, 20) != 1) return fail("not PCM");
  WavContents wav;
  wav.Channels = Read16(b, 22);
  wav.SampleRate = static_cast<int>(Read32(b, 24));
  wav.BitsPerSample = Read16(b, 34);
  std::uint32_t blockAlign = Read16(b, 32);
  if (wav.BitsPerSample != 16 || blockAlign != 2u * wav.Channels) return fail("not 16-bit samples");
  if (Read32(b, 28) != wav.SampleRate * blockAlign) return fail("the byte rate does not match");
  if (!Tag(b, 36, "data") || Read32(b, 40) != b.size() - 44) return fail("the data chunk does not fill the file");
  for (std::size_t at = 44; at + 1 < b.size(); at += 2) wav.Samples.push_back(static_cast<std::int16_t>(Read16(b, at)));
  return wav;
}

}  // namespace SoundCheck

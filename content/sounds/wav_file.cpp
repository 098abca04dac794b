/*
 * Turns a clip into a mono 16-bit PCM WAV in memory, then writes it in one go. EncodeWav lays down
 * the 44-byte header and the samples through the little-endian Put helpers.
 */
#include "content/sounds/wav_file.h"

#include <string_view>

#include "engine/files/atomic_file.h"

namespace Content {
namespace {

constexpr std::uint16_t PcmFormat = 1, Channels = 1, BitsPerSample = 16;
constexpr std::uint32_t FormatChunkSize = 16, HeaderSize = 44;

// RIFF is little-endian whatever the machine.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, so 0x01020304 is stored as 04 03 02 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Engine::AudioClip& clip) {
  const std::uint32_t rate = Engine::AudioClip::kSampleRate;
  const std::uint32_t blockAlign = Channels * BitsPerSample / 8;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(clip.samples.size()) * blockAlign;
  std::vector<std::uint8_t> out;
  out.reserve(HeaderSize + dataSize);
  PutTag(out, "RIFF");
  // This size leaves out the tag and the size field itself: 100 samples make 200 data bytes, so 44
  // - 8 + 200 = 236.
  Put32(out, HeaderSize - 8 + dataSize);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, FormatChunkSize);
  Put16(out, PcmFormat);
  Put16(out, Channels);
  Put32(out, rate);
  Put32(out, rate * blockAlign);
  Put16(out, static_cast<std::uint16_t>(blockAlign));
  Put16(out, BitsPerSample);
  PutTag(out, "data");
  Put32(out, dataSize);
  // The cast keeps the two's complement bits, so -1 is written as FF FF.
  for (std::int16_t sample : clip.samples) Put16(out, static_cast<std::uint16_t>(sample));
  return out;
}

// The view only borrows the encoded bytes, so they stay in a local until the write returns; its
// status goes straight to the caller.
Engine::Status WriteWavFile(const std::filesystem::path& path, const Engine::AudioClip& clip) {
  std::vector<std::uint8_t> bytes = EncodeWav(clip);
  return Engine::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace Content

#pragma once
// Clips as WAV files (RIFF, 16-bit PCM, mono, at the clip's sample rate), so the
// synthesised sounds can be heard and measured outside the game.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Content {

std::vector<std::uint8_t> EncodeWav(const Engine::AudioClip& clip);

// Writes the file whole (never half of it); an empty string on success, otherwise
// one sentence naming the file and the reason.
std::string WriteWavFile(const std::filesystem::path& path, const Engine::AudioClip& clip);

}  // namespace Content

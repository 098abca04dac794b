#pragma once
// Clips as WAV files (RIFF, 16-bit PCM, mono, at the clip's sample rate), so the
// synthesised sounds can be heard and measured outside the game.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"

namespace Content {

std::vector<std::uint8_t> EncodeWav(const Engine::AudioClip& clip);

// Writes the file whole (never half of it); on failure, one sentence naming the file
// and the reason.
Engine::Status WriteWavFile(const std::filesystem::path& path, const Engine::AudioClip& clip);

}  // namespace Content

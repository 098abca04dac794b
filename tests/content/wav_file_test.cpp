// Clips written as WAV files read back exactly, headers and all.
#include <gtest/gtest.h>

#include <limits>

#include "content/sounds/wav_file.h"
#include "content/support/wav_reader.h"
#include "support/temp_dir.h"

namespace {

Engine::AudioClip ClipOf(std::vector<std::int16_t> samples) {
  Engine::AudioClip clip;
  clip.name = "test";
  // The samples were taken by value, so they can be moved into the clip without touching the
  // caller's list.
  clip.samples = std::move(samples);
  return clip;
}

TEST(WavFile, SamplesReadBackExactlyWithAMono16BitHeader) {
  const std::vector<std::vector<std::int16_t>> cases{
      {},
      {0},
      {1, -1, 2, -2, 255, 256, -256},  // bytes that would swap if the order were wrong
      {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), 0},
  };
  for (const auto& samples : cases) {
    SCOPED_TRACE(samples.size());
    std::vector<std::uint8_t> bytes = Content::EncodeWav(ClipOf(samples));
    // Two bytes a sample after a 44-byte header: the empty clip gives 44 bytes and the
    // seven-sample case 58.
    EXPECT_EQ(bytes.size(), 44 + 2 * samples.size());
    const Engine::Result<SoundCheck::WavContents> wav = SoundCheck::ReadWav(bytes);
    // Stops before Value() is read from a failed result, and prints the reader's reason.
    ASSERT_TRUE(wav.Ok()) << wav.Error();
    EXPECT_EQ(wav.Value().Channels, 1);
    EXPECT_EQ(wav.Value().SampleRate, Engine::AudioClip::kSampleRate);
    EXPECT_EQ(wav.Value().BitsPerSample, 16);
    EXPECT_EQ(wav.Value().Samples, samples);
  }
}

TEST(WavFile, WritesTheFileAndCreatesItsFolder) {
  TestSupport::TempDir dir;
  // Neither folder exists in the new temporary directory, so the write has to create both levels.
  auto path = dir / "nested/folder/tone.wav";
  Engine::AudioClip clip = ClipOf({3, -4, 5});
  EXPECT_TRUE(Content::WriteWavFile(path, clip).Ok());
  EXPECT_EQ(TestSupport::ReadBytes(path), Content::EncodeWav(clip));
}

TEST(WavFile, AnUnwritablePlaceIsOneSentenceNamingTheFile) {
  TestSupport::TempDir dir;
  // A plain file now holds the name that the path below uses as a folder, so the folder cannot be
  // created and the write must fail.
  TestSupport::WriteText(dir / "taken", "a file, not a folder");
  std::string error = Content::WriteWavFile(dir / "taken/tone.wav", ClipOf({1})).Error();
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
  EXPECT_EQ(error.back(), '.');
}

}  // namespace

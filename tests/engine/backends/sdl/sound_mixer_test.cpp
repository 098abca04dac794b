// The window's mixer: effects over a looping music track, channel volumes,
// and a limiter that keeps any pile of loud sounds from clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/backends/sdl/sound_mixer.h"

namespace Engine {
namespace {

// The wave starts at zero and peaks at level * 32767, so a level of 0.4 reaches about 13107. Keep
// the level at 1 or below, or the cast to 16 bits no longer holds the value.
AudioClip Tone(const char* name, double hz, double seconds, double level) {
  AudioClip clip;
  clip.name = name;
  std::size_t n = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
  for (std::size_t i = 0; i < n; ++i)
    clip.samples.push_back(static_cast<std::int16_t>(std::lround(
        level * 32767 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / AudioClip::kSampleRate))));
  return clip;
}
// A flat signal turns the expected mix into plain arithmetic: 16384 / 32768 is 0.5 at whichever
// sample the test looks.
AudioClip Constant(std::int16_t value, std::size_t n) {
  AudioClip clip;
  clip.samples.assign(n, value);
  return clip;
}

// Each call moves the mixer on by n samples, so calls in a row hear consecutive stretches of the
// same sounds, even when only one sample is wanted.
std::vector<float> Mix(SoundMixer& mixer, std::size_t n) {
  std::vector<float> out(n);
  mixer.Mix(out.data(), n);
  return out;
}
float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(SoundMixer, AQuietSoundPassesUnchanged) {
  SoundMixer mixer;
  AudioClip tone = Tone("tone", 440, 0.05, 0.4);
  mixer.Load(1, tone);
  mixer.Apply(AudioCommand::PlayClip(1));
  // The 100 extra samples reach past the clip's end, where an effect that looped or held its last
  // value would show.
  std::vector<float> out = Mix(mixer, tone.samples.size() + 100);
  // Dividing by 32768 is the whole conversion here: at full volume and a limiter gain of 1,
  // nothing else may touch the sample.
  for (std::size_t i = 0; i < tone.samples.size(); ++i) ASSERT_FLOAT_EQ(out[i], tone.samples[i] / 32768.0f) << i;
  for (std::size_t i = tone.samples.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "an effect plays once";
  EXPECT_EQ(mixer.PlayingEffects(), 0);
  EXPECT_EQ(mixer.LimiterGain(), 1);
}

TEST(SoundMixer, OverlappingLoudSoundsNeverClip) {
  SoundMixer mixer;
  mixer.Load(1, Tone("a", 440, 0.5, 0.95));
  mixer.Load(2, Tone("b", 660, 0.5, 0.95));
  mixer.Load(3, Tone("music", 110, 1.0, 0.9));
  mixer.Apply(AudioCommand::PlayMusic(3));
  // Even turns play clip 2 and odd turns clip 1, all starting at the same sample, so equal tones
  // add up in phase. The levels sum to as much as 12 * 0.95 + 0.9 = 12.3, far above full scale.
  for (int i = 0; i < 12; ++i) mixer.Apply(AudioCommand::PlayClip(i % 2 ? 1 : 2));
  std::vector<float> loud = Mix(mixer, 4096);
  EXPECT_LE(Peak(loud), SoundMixer::kCeiling);
  EXPECT_GT(Peak(loud), 0.9f) << "turned down to the ceiling, not to silence";
  EXPECT_LT(mixer.LimiterGain(), 0.2f);
  // More sounds arriving in the middle of a buffer and piling up at once.
  for (int buffer = 0; buffer < 20; ++buffer) {
    // A new sound joins before each short buffer, so the limiter has to hold the ceiling from the
    // buffer's first sample while its gain is already moving.
    mixer.Apply(AudioCommand::PlayClip(1 + buffer % 2));
    EXPECT_LE(Peak(Mix(mixer, 333)), SoundMixer::kCeiling) << buffer;
  }
}

TEST(SoundMixer, TheLimiterLetsGoOnceThePeakHasPassed) {
  SoundMixer mixer;
  // Four of these sum to about 4 * 0.977 = 3.9, which needs a gain near 0.26 to come down to 1;
  // the bound of 0.3 below follows from that.
  mixer.Load(1, Constant(32000, 2000));
  mixer.Load(2, Tone("quiet", 300, 2.0, 0.3));
  for (int i = 0; i < 4; ++i) mixer.Apply(AudioCommand::PlayClip(1));
  mixer.Apply(AudioCommand::PlayClip(2));
  // Exactly the length of the loud clips, so the gain is read at the moment they run out, before
  // it has had time to recover.
  Mix(mixer, 2000);
  EXPECT_LT(mixer.LimiterGain(), 0.3f);
  Mix(mixer, AudioClip::kSampleRate);  // a second later
  EXPECT_GT(mixer.LimiterGain(), 0.99f);
}

TEST(SoundMixer, MusicLoopsWithoutAGapAndRestartsWhenPlayedAgain) {
  SoundMixer mixer;
  AudioClip loop = Tone("loop", 441, 0.1, 0.5);  // a whole number of periods
  mixer.Load(7, loop);
  mixer.Apply(AudioCommand::PlayMusic(7));
  std::size_t n = loop.samples.size();
  // Three full passes and 17 samples of a fourth, so the wrap from last sample to first is crossed
  // three times.
  std::vector<float> out = Mix(mixer, 3 * n + 17);
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], loop.samples[i % n] / 32768.0f) << i;
  EXPECT_TRUE(mixer.MusicPlaying());
  // The track stands 17 samples into a pass here, so hearing sample 0 next means that playing the
  // same music again rewinds it.
  mixer.Apply(AudioCommand::PlayMusic(7));
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], loop.samples[0] / 32768.0f) << "from its start again";
  mixer.Apply(AudioCommand::StopMusic());
  EXPECT_EQ(Peak(Mix(mixer, 500)), 0);
  EXPECT_FALSE(mixer.MusicPlaying());
}

TEST(SoundMixer, VolumesScaleEachSoundAndEachChannel) {
  SoundMixer mixer;
  mixer.Load(1, Constant(16384, 1000));   // 0.5
  mixer.Load(2, Constant(8192, 100000));  // 0.25
  struct Step {
    AudioCommand command;
    float expected;  // the first sample after it
  };
  mixer.Apply(AudioCommand::PlayMusic(2));
  // The steps build on each other, as volumes persist. Music at half gives 0.25 * 0.5 = 0.125; the
  // clip played at half adds 0.5 * 0.5 = 0.25; halving the effects channel cuts that to 0.125
  // while it plays; stopping clips leaves the music. A music volume of 2 yields 0.25, the clip's
  // own level, not 0.5.
  for (Step s :
       {Step{AudioCommand::SetVolume(AudioChannel::Music, 0.5f), 0.125f},
        Step{AudioCommand::PlayClip(1, 0.5f), 0.125f + 0.25f},
        Step{AudioCommand::SetVolume(AudioChannel::Effects, 0.5f), 0.125f + 0.125f},
        Step{AudioCommand::StopClips(), 0.125f}, Step{AudioCommand::SetVolume(AudioChannel::Music, 2.0f), 0.25f}}) {
    mixer.Apply(s.command);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], s.expected) << static_cast<int>(s.command.Kind);
  }
}

TEST(SoundMixer, UnknownClipsAreIgnoredAndAReloadedClipStopsItsVoices) {
  SoundMixer mixer;
  mixer.Apply(AudioCommand::PlayClip(99));
  mixer.Apply(AudioCommand::PlayMusic(98));
  EXPECT_EQ(mixer.PlayingEffects(), 0);
  EXPECT_FALSE(mixer.MusicPlaying());
  mixer.Load(1, Constant(1000, 50000));
  mixer.Apply(AudioCommand::PlayClip(1));
  mixer.Apply(AudioCommand::PlayMusic(1));
  Mix(mixer, 10);
  // Both voices have played 10 samples and the new clip is only 10 long, so positions kept from
  // the old clip would already stand at its end. Effect and music must both stop.
  mixer.Load(1, Constant(2000, 10));
  EXPECT_EQ(mixer.PlayingEffects(), 0);
  EXPECT_FALSE(mixer.MusicPlaying());
  EXPECT_EQ(Peak(Mix(mixer, 100)), 0);
}

TEST(SoundMixer, MoreSoundsThanVoicesReplaceTheOldest) {
  SoundMixer mixer;
  mixer.Load(1, Constant(100, 100000));
  mixer.Load(2, Constant(200, 5));
  for (int i = 0; i < SoundMixer::kVoices; ++i) mixer.Apply(AudioCommand::PlayClip(1));
  EXPECT_EQ(mixer.PlayingEffects(), SoundMixer::kVoices);
  mixer.Apply(AudioCommand::PlayClip(2));
  EXPECT_EQ(mixer.PlayingEffects(), SoundMixer::kVoices);
  // One voice of 100 has given way to the 200. Had the new sound been refused, the sum would be
  // kVoices * 100.
  float expected = ((SoundMixer::kVoices - 1) * 100 + 200) / 32768.0f;
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], expected) << "the newest sound is heard";
}

}  // namespace
}  // namespace Engine

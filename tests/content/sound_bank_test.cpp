// The synthesised clips: every id the audio player asks for, clean levels, no
// clicks, shot sounds that climb with the combo and a seamless music loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "content/sounds/sound_bank.h"
#include "content/support/pitch.h"
#include "game/services/c.h"

namespace {

constexpr int FullScale = 32767;
constexpr int Rate = Engine::AudioClip::kSampleRate;

const std::vector<Engine::AudioClip>& Sounds() {
  static const std::vector<Engine::AudioClip> sounds = Content::MakeGameSounds();
  return sounds;
}

const Engine::AudioClip& Clip(const std::string& name) {
  for (const Engine::AudioClip& clip : Sounds())
    if (clip.name == name) return clip;
  static const Engine::AudioClip none;
  ADD_FAILURE() << "no clip " << name;
  return none;
}

std::string Shoot(int combo) { return C::AudioKeys::Shoot + std::to_string(combo); }

int Step(const std::vector<std::int16_t>& s, std::size_t i, std::size_t j) { return std::abs(s[j] - s[i]); }

TEST(GameSounds, HoldsEveryIdTheAudioPlayerPlaysOnce) {
  std::multiset<std::string> ids;
  for (const Engine::AudioClip& clip : Sounds()) ids.insert(clip.name);
  std::multiset<std::string> wanted{C::AudioKeys::Background, C::AudioKeys::Coin, C::AudioKeys::Gameover,
                                    C::AudioKeys::Touch};
  for (int combo = 0; combo <= 10; ++combo) wanted.insert(Shoot(combo));
  EXPECT_EQ(ids, wanted);
}

TEST(GameSounds, EveryClipIsAudibleAndNeverReachesFullScale) {
  for (const Engine::AudioClip& clip : Sounds()) {
    SCOPED_TRACE(clip.name);
    ASSERT_FALSE(clip.samples.empty());
    int peak = SoundCheck::PeakMagnitude(clip.samples);
    EXPECT_LE(peak, 0.95 * FullScale) << "no headroom: the mixer would clip when sounds overlap";
    EXPECT_GE(peak, 0.25 * FullScale) << "too quiet";
  }
}

TEST(GameSounds, EffectsPlayOnceShortlyAndStartAndEndInSilence) {
  for (const Engine::AudioClip& clip : Sounds()) {
    if (clip.name == C::AudioKeys::Background) continue;
    SCOPED_TRACE(clip.name);
    EXPECT_FALSE(clip.loops);
    EXPECT_GE(clip.Seconds(), 0.03);
    EXPECT_LE(clip.Seconds(), 2.0);
    // A clip that starts or stops away from zero clicks.
    EXPECT_LE(std::abs(clip.samples.front()), 0.003 * FullScale);
    EXPECT_LE(std::abs(clip.samples.back()), 0.003 * FullScale);
  }
  // Combo sounds follow each other quickly; each is over before the next merge.
  for (int combo = 0; combo <= 10; ++combo) EXPECT_LE(Clip(Shoot(combo)).Seconds(), 0.4) << Shoot(combo);
}

TEST(GameSounds, ShotSoundsRiseInPitchStepByStep) {
  double previous = 0;
  for (int combo = 0; combo <= 10; ++combo) {
    const Engine::AudioClip& clip = Clip(Shoot(combo));
    // 60 ms from 15 ms in: after the attack, while the note is loud.
    double hz = SoundCheck::Fundamental(clip.samples, Rate * 15 / 1000, Rate * 60 / 1000, Rate);
    ASSERT_GT(hz, 0) << Shoot(combo) << " has no clear pitch";
    if (combo == 0) {
      EXPECT_GE(hz, 200);
    } else {
      // At least a semitone (a factor of 1.059) above the one before, with a little slack.
      EXPECT_GE(hz / previous, 1.05) << Shoot(combo) << " at " << hz << " Hz after " << previous << " Hz";
    }
    previous = hz;
  }
  EXPECT_LE(previous, 3000) << "shoot10 is shrill";
}

TEST(GameSounds, MusicLoopsForAtLeastEightSecondsWithoutAClick) {
  const Engine::AudioClip& music = Clip(C::AudioKeys::Background);
  ASSERT_TRUE(music.loops);
  EXPECT_GE(music.Seconds(), 8.0);
  const auto& s = music.samples;
  const std::size_t n = s.size();
  // Across the seam the wave moves no more than it does just before and after it.
  int seam = Step(s, n - 1, 0);
  int around = 0;
  for (std::size_t i = 1; i < 64; ++i) around = std::max({around, Step(s, i - 1, i), Step(s, n - 1 - i, n - i)});
  EXPECT_LE(seam, 2 * around) << "a jump of " << seam << " where the loop joins, against " << around << " around it";
  // And the slope carries on: the seam's second difference is like its neighbours'.
  auto curvature = [&](std::size_t a, std::size_t b, std::size_t c) { return std::abs(s[a] - 2 * s[b] + s[c]); };
  int bend = std::max(curvature(n - 2, n - 1, 0), curvature(n - 1, 0, 1));
  int bendAround = 0;
  for (std::size_t i = 2; i < 64; ++i)
    bendAround = std::max({bendAround, curvature(i - 2, i - 1, i), curvature(n - 1 - i, n - i, n + 1 - i)});
  EXPECT_LE(bend, 2 * bendAround + 2);
}

TEST(GameSounds, AreTheSameEveryTime) {
  std::vector<Engine::AudioClip> again = Content::MakeGameSounds();
  ASSERT_EQ(again.size(), Sounds().size());
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].samples, Sounds()[i].samples) << again[i].name;
}

TEST(GameSounds, OneAtATimeEveryIndexHasAClipAndNoneBeyond) {
  ASSERT_EQ(Content::GameSoundCount(), static_cast<int>(Sounds().size()));
  for (int outside : {-1, Content::GameSoundCount()}) EXPECT_TRUE(Content::MakeGameSound(outside).samples.empty());
}

}  // namespace

namespace {

// The first scene names the clips before they are made: the names must be the
// clips' own, in the same order.
TEST(GameSounds, EachNameIsTheNameOfItsClip) {
  ASSERT_EQ(static_cast<int>(Sounds().size()), Content::GameSoundCount());
  for (int i = 0; i < Content::GameSoundCount(); ++i) EXPECT_EQ(Content::GameSoundName(i), Sounds()[i].name) << i;
  EXPECT_EQ(Content::GameSoundName(-1), "");
  EXPECT_EQ(Content::GameSoundName(Content::GameSoundCount()), "");
}

}  // namespace

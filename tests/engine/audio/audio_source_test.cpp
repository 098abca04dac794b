// Audio sources turn their calls into the frame's sound commands, by channel.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace Engine {
namespace {

using Commands = std::vector<AudioCommand>;

// One row of the table: act runs on a source already set to clip 7 at volume 0.8, and expected is
// the full list of commands it must queue, in order. An empty list means that the call must ask
// for nothing.
struct SourceCase {
  const char* what;
  AudioChannel channel;
  std::function<void(AudioSource&)> act;
  Commands expected;
};

TEST(AudioSourceTest, EachCallAsksTheBackendForWhatItsChannelDoes) {
  // Clip commands carry a volume, the source's own times the call's scale: 0.8 * 0.5 gives the 0.4
  // of the one shot. PlayMusic carries none, since the music channel's volume goes out in a
  // command of its own.
  const std::vector<SourceCase> cases{
      {"effects play", AudioChannel::Effects, [](AudioSource& s) { s.Play(); }, {AudioCommand::PlayClip(7, 0.8f)}},
      {"effects play twice overlaps",
       AudioChannel::Effects,
       [](AudioSource& s) {
         s.Play();
         s.Play();
       },
       {AudioCommand::PlayClip(7, 0.8f), AudioCommand::PlayClip(7, 0.8f)}},
      {"effects one shot",
       AudioChannel::Effects,
       [](AudioSource& s) { s.PlayOneShot(3, 0.5f); },
       {AudioCommand::PlayClip(3, 0.4f)}},
      {"effects stop", AudioChannel::Effects, [](AudioSource& s) { s.Stop(); }, {AudioCommand::StopClips()}},
      {"effects pause and resume",
       AudioChannel::Effects,
       [](AudioSource& s) {
         // On the effects channel neither call queues a command, unlike on the music channel
         // below.
         s.Pause();
         s.UnPause();
       },
       {}},
      {"music play", AudioChannel::Music, [](AudioSource& s) { s.Play(); }, {AudioCommand::PlayMusic(7)}},
      {"music without a clip is silence",
       AudioChannel::Music,
       [](AudioSource& s) {
         // Clip 0 means no clip, so Play asks for StopMusic instead of PlayMusic(0).
         s.Clip = 0;
         s.Play();
       },
       {AudioCommand::StopMusic()}},
      {"music stop", AudioChannel::Music, [](AudioSource& s) { s.Stop(); }, {AudioCommand::StopMusic()}},
      {"music pause and resume",
       AudioChannel::Music,
       [](AudioSource& s) {
         s.Pause();
         s.UnPause();
       },
       {AudioCommand::PauseMusic(), AudioCommand::ResumeMusic()}},
      {"music volume",
       AudioChannel::Music,
       [](AudioSource& s) { s.SetVolume(0.5f); },
       {AudioCommand::SetVolume(AudioChannel::Music, 0.5f)}},
      {"a one shot on the music source is an effect",
       AudioChannel::Music,
       [](AudioSource& s) { s.PlayOneShot(3); },
       {AudioCommand::PlayClip(3, 0.8f)}},
      {"no clip, no one shot", AudioChannel::Effects, [](AudioSource& s) { s.PlayOneShot(0); }, {}},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    GameObject* holder = world.CreateObject("Audio");
    holder->SetActive(false);
    auto* source = holder->AddComponent<AudioSource>();
    source->Channel = c.channel;
    source->Clip = 7;
    source->SetVolume(0.8f);
    holder->SetActive(true);
    // Drops whatever the setup and the activation queued, so that the comparison sees the commands
    // of act alone.
    world.AudioCommands().clear();

    c.act(*source);
    EXPECT_EQ(world.AudioCommands(), c.expected);
  }
}

TEST(AudioSourceTest, PlaysOnAwakeOnlyWhenAskedTo) {
  for (bool playOnAwake : {false, true}) {
    World world;
    GameObject* holder = world.CreateObject("Audio");
    // Inactive until the clip and the flag are set, because activation is what triggers
    // PlayOnAwake.
    holder->SetActive(false);
    auto* source = holder->AddComponent<AudioSource>();
    source->Clip = 2;
    source->PlayOnAwake = playOnAwake;
    holder->SetActive(true);
    EXPECT_EQ(world.AudioCommands(), playOnAwake ? Commands{AudioCommand::PlayClip(2)} : Commands{}) << playOnAwake;
  }
}

TEST(AudioSourceTest, VolumesStayBetweenSilenceAndFull) {
  World world;
  auto* source = world.CreateObject("Audio")->AddComponent<AudioSource>();
  source->Clip = 1;
  source->SetVolume(3);
  EXPECT_EQ(source->Volume(), 1);
  // The scale of 4 is cut as well: the command goes out at 1. It is queued before the volume drops
  // to 0 and keeps the volume it was given.
  source->PlayOneShot(1, 4);
  source->SetVolume(-1);
  EXPECT_EQ(source->Volume(), 0);
  // The list has a single entry because SetVolume queues nothing on this source, which is left on
  // its default channel.
  EXPECT_EQ(world.AudioCommands(), (Commands{AudioCommand::PlayClip(1, 1)}));
}

}  // namespace
}  // namespace Engine

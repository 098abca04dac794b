// The audio player: effects and the music by id through its clip table, the
// one sound switch stored as "sound_option", and what is asked of the
// backend for each.
#include "game/framework/audio_player.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/screen_framework.h"
#include "content/sounds/sound_bank.h"
#include "engine/backends/headless/recording_audio.h"
#include "engine/core/world.h"
#include "engine/files/stored_settings.h"
#include "game/framework/player_prefs.h"
#include "game/services/c.h"

namespace FrameworkTests {
namespace {

using Engine::AudioChannel;
using Engine::AudioCommand;
using Engine::World;
using Vesk::AudioPlayer;
using Commands = std::vector<AudioCommand>;

constexpr double kFrame = 1.0 / 60.0;
// Clip numbers as the backend would hand them out. The table ties them to ids, and the commands
// carry the numbers.
constexpr int kShoot = 1, kButton = 2, kBackground = 3, kCoin = 4;
const AudioCommand kMusicVolume = AudioCommand::SetVolume(AudioChannel::Music, 0.5f);

// The player's instance and the preferences are shared by the whole process, so the fixture clears
// the one and redirects the other around each test.
class AudioPlayerTest : public ::testing::Test {
 protected:
  AudioPlayerTest() {
    AudioPlayer::ResetForTests();
    Vesk::PlayerPrefs::Use(&settings);
    world.RegisterScene("Menu", [](World& w) { w.CreateObject("MenuThing"); });
  }
  ~AudioPlayerTest() override {
    // Has to happen while `settings` is still alive, since the preferences hold a pointer to it.
    Vesk::PlayerPrefs::Use(nullptr);
    AudioPlayer::ResetForTests();
  }
  // Places the player; `start` also runs the frame in which it starts.
  void Boot(bool start = true) {
    // The table has no "gameover", which the test of missing ids relies on.
    player = Content::BuildAudioPlayer(
        world, {{kShoot, "shoot0"}, {kButton, "button"}, {kBackground, "background"}, {kCoin, "coin"}});
    if (start) world.Frame(kFrame);
  }
  // Swapping empties the world's list, so each check sees only the commands given since the last
  // Take.
  Commands Take() {
    Commands out;
    out.swap(world.AudioCommands());
    return out;
  }

  Engine::InMemorySettings settings;
  World world;
  AudioPlayer* player = nullptr;
};

TEST_F(AudioPlayerTest, SoundIsOnAtTheFirstRunAndThatIsStored) {
  Boot();
  EXPECT_TRUE(player->IsEnableSound());
  // The fallback of -1 would show if starting the player had written nothing.
  EXPECT_EQ(settings.GetInt("sound_option", -1), 1);
  EXPECT_EQ(Take(), (Commands{kMusicVolume, AudioCommand::StopMusic()})) << "no music asked for yet: silence";
}

TEST_F(AudioPlayerTest, TheStoredChoiceHoldsAtStart) {
  for (int stored : {0, 1, 5}) {
    SCOPED_TRACE(stored);
    // The choice is read when a player starts, so each value needs a new world and a cleared
    // instance. A stored 5 counts as on and is written back as 1.
    World fresh;
    AudioPlayer::ResetForTests();
    settings.SetInt("sound_option", stored);
    player = Content::BuildAudioPlayer(fresh, {});
    fresh.Frame(kFrame);
    EXPECT_EQ(player->IsEnableSound(), stored > 0);
    EXPECT_EQ(settings.GetInt("sound_option", -1), stored > 0 ? 1 : 0) << "written back as 0 or 1";
  }
}

TEST_F(AudioPlayerTest, MusicAskedForWhileSoundIsOffStartsWhenSoundIsTurnedOn) {
  settings.SetInt("sound_option", 0);
  Boot();
  Take();

  player->PlayBackgroundMusic(C::AudioKeys::Background);
  // Nothing is sent to the backend, but the id is remembered, which is what the switch below acts
  // on.
  EXPECT_EQ(Take(), Commands{});

  player->SetIsEnableSound(true);
  EXPECT_EQ(Take(), (Commands{AudioCommand::PlayMusic(kBackground)}));
  EXPECT_EQ(settings.GetInt("sound_option", -1), 1);

  player->SetIsEnableSound(false);
  EXPECT_EQ(Take(), (Commands{AudioCommand::StopMusic()}));
  EXPECT_EQ(settings.GetInt("sound_option", -1), 0);
  EXPECT_EQ(player->CurrentMusicId(), "background") << "kept for the next time sound goes on";
}

TEST_F(AudioPlayerTest, MusicRestartsFromTheBeginningWhenAskedForAgain) {
  Boot();
  Take();
  player->PlayBackgroundMusic("background");
  // Asking for the music already playing is not skipped: a second PlayMusic goes out.
  player->PlayBackgroundMusic("background");
  EXPECT_EQ(Take(), (Commands{AudioCommand::PlayMusic(kBackground), AudioCommand::PlayMusic(kBackground)}));
}

TEST_F(AudioPlayerTest, MusicStopsPausesAndResumes) {
  Boot();
  player->PlayBackgroundMusic("background");
  Take();
  player->PauseBackgroundMusic();
  player->ResumeBackgroundMusic();
  player->StopBackgroundMusic();
  EXPECT_EQ(Take(), (Commands{AudioCommand::PauseMusic(), AudioCommand::ResumeMusic(), AudioCommand::StopMusic()}));
  EXPECT_EQ(player->CurrentMusicId(), "");

  // Sound was already on, yet setting it again applies the state anew. With no current music that
  // means StopMusic, not PlayMusic.
  player->SetIsEnableSound(true);
  EXPECT_EQ(Take(), (Commands{AudioCommand::StopMusic()})) << "a stopped music is not brought back";
}

TEST_F(AudioPlayerTest, EffectsOverlapAndStopAllAtOnce) {
  Boot();
  Take();
  player->PlaySound("button");
  player->PlaySound("button");
  player->PlaySound("coin");
  // The id makes no difference: StopClips names no clip and ends every effect. The two "button"
  // calls above are not merged either, so they sound over each other.
  player->StopSound("anything");
  EXPECT_EQ(Take(), (Commands{AudioCommand::PlayClip(kButton), AudioCommand::PlayClip(kButton),
                              AudioCommand::PlayClip(kCoin), AudioCommand::StopClips()}));
}

TEST_F(AudioPlayerTest, WithSoundOffEffectsAndTheirStopDoNothing) {
  Boot();
  player->SetIsEnableSound(false);
  // Discards the commands from starting up and from switching off, so what follows is down to the
  // two calls alone.
  Take();
  player->PlaySound("button");
  player->StopSound("button");
  EXPECT_EQ(Take(), Commands{});
}

TEST_F(AudioPlayerTest, AnIdMissingFromTheTableIsSilentAndRememberedAsMissing) {
  Boot();
  Take();
  player->PlaySound("gameover");
  player->PlaySound("button");
  player->PlayBackgroundMusic("gameover");
  EXPECT_EQ(Take(), (Commands{AudioCommand::PlayClip(kButton), AudioCommand::StopMusic()}))
      << "no effect; music without a clip is silence";

  // Found or not, the first answer for an id stands: the table is not read again.
  player->SetClipTable({{9, "gameover"}, {8, "button"}});
  player->PlaySound("gameover");
  player->PlaySound("button");
  player->PlaySound("shoot0");
  EXPECT_EQ(Take(), (Commands{AudioCommand::PlayClip(kButton)}))
      << "gameover and button were looked up before; shoot0 is looked up in the new table, which lacks it";
}

TEST_F(AudioPlayerTest, BeforeItStartsEverythingIsSilentAndNothingBreaks) {
  // Without a frame the player exists but has not started.
  Boot(false);
  ASSERT_NE(player, nullptr);
  player->PlaySound("button");
  player->StopSound("button");
  player->StopBackgroundMusic();
  player->PauseBackgroundMusic();
  player->ResumeBackgroundMusic();
  // Comes after the stop on purpose, as a stop would clear the remembered id. The effect asked for
  // above is lost, while this request is kept for the start.
  player->PlayBackgroundMusic("background");
  EXPECT_EQ(Take(), Commands{});

  world.Frame(kFrame);
  EXPECT_EQ(Take(), (Commands{kMusicVolume, AudioCommand::PlayMusic(kBackground)}))
      << "the music asked for early starts with the sound";
}

TEST_F(AudioPlayerTest, ThePlayerAndItsMusicStayAcrossScreens) {
  Boot();
  player->PlayBackgroundMusic("background");
  // The Ref tells whether the player outlived the load, which a plain pointer could not.
  Engine::Ref<AudioPlayer> kept(player);
  Take();
  world.LoadScene("Menu");
  // The frame lets the new scene take over before the checks.
  world.Frame(kFrame);
  ASSERT_TRUE(kept);
  EXPECT_EQ(AudioPlayer::Instance(), kept.Get());
  EXPECT_EQ(kept->CurrentMusicId(), "background");
  EXPECT_EQ(Take(), Commands{}) << "nothing stopped or restarted by the load";
}

// The shipped table: every id the game plays has a clip, each loaded into
// the backend under the id the table gives it.
TEST(GameSoundsTest, TheTableCoversEveryIdTheGamePlays) {
  Engine::RecordingAudio backend;
  auto table = Content::LoadGameSounds(backend);
  // These four and shoot0 to shoot10 make fifteen ids.
  std::vector<std::string> needed{"background", "coin", "gameover", "button"};
  for (int i = 0; i <= 10; ++i) needed.push_back("shoot" + std::to_string(i));
  for (const std::string& id : needed) {
    auto entry = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.AudioId == id; });
    ASSERT_NE(entry, table.end()) << id;
    EXPECT_NE(entry->AudioClip, 0) << id;
    // The clip must have been loaded under the same id, so a table that pairs an id with another
    // sound's clip fails here.
    EXPECT_EQ(backend.ClipName(entry->AudioClip), id);
  }
}

}  // namespace
}  // namespace FrameworkTests

// The settings panel and the interface controls: the sound and vibration
// switches and what they store, handlers that can all be taken off, the click
// sound, and the pulse of the play button.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/ui/setting_panel.h"
#include "game/ui/x_toggle.h"
#include "game/ui/zoon_scale.h"
#include "support/front_fixture.h"

namespace FrontTests {
namespace {

using Engine::AudioCommand;

class SettingsTest : public FrontFixture {
 protected:
  SettingsTest() { Boot(); }
  // Looked up at each call and not kept, because some tests restart and boot midway and then go on
  // using these helpers. It needs a booted menu, as the result is dereferenced unchecked.
  UI::SettingPanel& Panel() const { return *world->FindObjectOfType<UI::SettingPanel>(); }
  UI::XToggle& Sound() const { return *Panel().SoundToggle; }
  UI::XToggle& Vibrate() const { return *Panel().VibrateToggle; }
  std::string Icon(const UI::XToggle& toggle) const {
    // The icon is the toggle's first child, which must carry an Image. The order of the children
    // therefore matters here.
    return toggle.gameObject()->Children().front()->GetComponent<Engine::Image>()->Sprite;
  }
  // The audio commands asked for from now on.
  size_t Mark() const { return world->AudioCommands().size(); }
  std::vector<AudioCommand> Since(size_t mark) const {
    return {world->AudioCommands().begin() + static_cast<std::ptrdiff_t>(mark), world->AudioCommands().end()};
  }
  static bool Has(const std::vector<AudioCommand>& commands, AudioCommand c) {
    return std::find(commands.begin(), commands.end(), c) != commands.end();
  }
};

TEST_F(SettingsTest, TheSwitchesShowTheStoredChoicesAndInitChangesNothing) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    // Written before the restart, because the boot is what reads them.
    settings.SetInt("sound_option", stored);
    settings.SetInt("vibrate_option", stored);
    Restart();
    Boot();
    EXPECT_EQ(Sound().IsOn(), stored == 1);
    EXPECT_EQ(Vibrate().IsOn(), stored == 1);
    EXPECT_EQ(Icon(Sound()), stored ? "icon/sound_on" : "icon/sound_off");
    EXPECT_EQ(Icon(Vibrate()), stored ? "icon/vibrate_on" : "icon/vibrate_off");

    // Init again, as the game-over screen does at every opening, after both
    // choices changed elsewhere: the switches are set before they are
    // connected, so nothing is stopped, started or stored.
    Panel().OnHidden();
    Audio().SetIsEnableSound(stored == 0);
    G::SetIsEnableViberate(stored == 0);
    // Marked after the two setters, so that commands they cause are not blamed on Init.
    const size_t mark = Mark();
    // The switches store 0 or 1, so a 7 still there afterwards proves that Init wrote nothing.
    // Init must also show "on" in one round and "off" in the other with the same 7 stored, so it
    // cannot be taking the choice from here.
    settings.SetInt("sound_option", 7);
    settings.SetInt("vibrate_option", 7);
    Panel().Init();
    EXPECT_EQ(Sound().IsOn(), stored == 0);
    EXPECT_EQ(Vibrate().IsOn(), stored == 0);
    EXPECT_TRUE(Since(mark).empty());
    EXPECT_EQ(settings.GetInt("sound_option", -1), 7);
    EXPECT_EQ(settings.GetInt("vibrate_option", -1), 7);
    EXPECT_EQ(Panel().Group->Alpha, 0);
    EXPECT_FALSE(Panel().IsShow());
  }
}

TEST_F(SettingsTest, TheSoundSwitchStoresTheChoiceAndStopsOrRestartsTheMusic) {
  // Gives the switch some music to stop and later to start again.
  Audio().PlayBackgroundMusic("background");
  // The switches ignore taps until the panel is shown.
  ASSERT_TRUE(Click("SettingBtn"));
  size_t mark = Mark();
  ASSERT_TRUE(Click("SoundToggle"));
  EXPECT_FALSE(Audio().IsEnableSound());
  EXPECT_EQ(settings.GetInt("sound_option", -1), 0);
  EXPECT_TRUE(Has(Since(mark), AudioCommand::StopMusic()));
  EXPECT_EQ(Icon(Sound()), "icon/sound_off");

  // A new mark, so that the commands of switching off cannot satisfy the checks on switching on.
  mark = Mark();
  ASSERT_TRUE(Click("SoundToggle"));
  EXPECT_TRUE(Audio().IsEnableSound());
  EXPECT_EQ(settings.GetInt("sound_option", -1), 1);
  EXPECT_TRUE(Has(Since(mark), AudioCommand::PlayMusic(kBackgroundClip))) << "from its beginning";
  EXPECT_TRUE(Has(Since(mark), AudioCommand::PlayClip(kButtonClip))) << "the switch clicks once sound is on";
}

TEST_F(SettingsTest, TheVibrationSwitchStoresTheChoiceAndSilencesTheMotor) {
  ASSERT_TRUE(Click("SettingBtn"));
  ASSERT_TRUE(Click("VibrateToggle"));
  EXPECT_FALSE(G::IsEnableViberate());
  EXPECT_EQ(settings.GetInt("vibrate_option", -1), 0);
  // Called directly, to show that the choice is respected inside G::Vibrate itself. The count of
  // exactly 1 at the end also shows that tapping the switch does not vibrate.
  G::Vibrate();
  EXPECT_EQ(device.VibrateCount(), 0);
  ASSERT_TRUE(Click("VibrateToggle"));
  EXPECT_EQ(settings.GetInt("vibrate_option", -1), 1);
  G::Vibrate();
  EXPECT_EQ(device.VibrateCount(), 1);
}

TEST_F(SettingsTest, BothChoicesHoldAfterARestart) {
  ASSERT_TRUE(Click("SettingBtn"));
  ASSERT_TRUE(Click("SoundToggle"));
  ASSERT_TRUE(Click("VibrateToggle"));
  // The stored settings outlive the restart, so the new boot finds what the two taps wrote.
  Restart();
  Boot();
  EXPECT_FALSE(Audio().IsEnableSound());
  EXPECT_FALSE(G::IsEnableViberate());
  EXPECT_FALSE(Sound().IsOn());
  EXPECT_FALSE(Vibrate().IsOn());
}

TEST_F(SettingsTest, TheSwitchesAnswerOnlyWhileThePanelIsShown) {
  ASSERT_TRUE(Click("SoundToggle")) << "a tap where the hidden switch lies";
  EXPECT_TRUE(Audio().IsEnableSound());
  ASSERT_TRUE(Click("SettingBtn"));
  ASSERT_TRUE(Click("SoundToggle")) << "in the first frames of the fade in";
  EXPECT_FALSE(Audio().IsEnableSound());
  ASSERT_TRUE(Click("SettingBtn"));
  ASSERT_TRUE(Click("SoundToggle")) << "while it fades out";
  EXPECT_FALSE(Audio().IsEnableSound());
  // An ignored tap must not move the switch either, or it would no longer agree with the sound.
  EXPECT_FALSE(Sound().IsOn());
}

TEST_F(SettingsTest, HandlersHearEachChangeOnceAndNeverTheSameValue) {
  int calls = 0;
  bool last = true;
  // Added beside the panel's own handler, which stays connected.
  Sound().AddOnChange([&](bool on) {
    ++calls;
    last = on;
  });
  Sound().SetIsOn(Sound().IsOn());
  EXPECT_EQ(calls, 0);
  // The sound is on after a plain boot, so this is a real change. It is passed on to the
  // Engine::Toggle on the same object, and that one's notice must not come back as a second call.
  Sound().SetIsOn(false);
  EXPECT_EQ(calls, 1) << "once, not again through the switch underneath";
  EXPECT_FALSE(last);
  EXPECT_FALSE(Sound().gameObject()->GetComponent<Engine::Toggle>()->IsOn()) << "the switch underneath follows";
  EXPECT_EQ(Icon(Sound()), "icon/sound_off");
}

TEST_F(SettingsTest, AfterRemoveAllListenersATouchChangesOnlyTheIcon) {
  int calls = 0;
  Sound().AddOnChange([&](bool) { ++calls; });
  // Takes off the test's handler and the panel's alike. After the tap below, the switch reads off
  // while the sound stays on.
  Sound().RemoveAllListeners();
  EXPECT_EQ(Sound().ListenerCount(), 0u);
  ASSERT_TRUE(Click("SettingBtn"));
  ASSERT_TRUE(Click("SoundToggle"));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Audio().IsEnableSound()) << "the panel's own handler went too";
  EXPECT_EQ(Icon(Sound()), "icon/sound_off");
  EXPECT_FALSE(Sound().IsOn());
}

TEST_F(SettingsTest, APanelOpenedAndHiddenManyTimesCallsItsHandlerOnce) {
  // The boot has connected one handler already. If each Init only added another, there would be 4
  // after these three rounds.
  for (int opening = 0; opening < 3; ++opening) {
    Panel().OnHidden();
    Panel().Init();
  }
  EXPECT_EQ(Sound().ListenerCount(), 1u);
  EXPECT_EQ(Vibrate().ListenerCount(), 1u);
  ASSERT_TRUE(Click("SettingBtn"));
  const size_t mark = Mark();
  ASSERT_TRUE(Click("SoundToggle"));
  const auto commands = Since(mark);
  // Checks the effect as well as the listener count: one tap, one stop.
  EXPECT_EQ(std::count(commands.begin(), commands.end(), AudioCommand::StopMusic()), 1);
}

TEST_F(SettingsTest, EveryClickOfAButtonOrASwitchPlaysTheClickSound) {
  const int before = ClickSounds();
  // An odd number of taps (in, out, in) leaves the panel shown, so that the vibration switch can
  // answer.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click("SettingBtn"));
  ASSERT_TRUE(Click("VibrateToggle"));
  EXPECT_EQ(ClickSounds() - before, 4);
  // Two clicks landing in one frame each play.
  Engine::UIRect* rect = Element("SettingBtn");
  const Engine::Vector2 at = rect->GetScreenRect().Center();
  // Pointers 0 and 1 press the same spot in one frame and let go together in the next. With the 4
  // clicks before, that makes 6.
  for (int pointer = 0; pointer < 2; ++pointer) world->GetInput().QueuePress(at, pointer);
  Frames(1);
  for (int pointer = 0; pointer < 2; ++pointer) world->GetInput().QueueRelease(at, pointer);
  Frames(1);
  EXPECT_EQ(ClickSounds() - before, 6);
}

TEST_F(SettingsTest, ThePlayButtonPulsesOnRealTimeAlsoWithTheClockStopped) {
  Engine::GameObject* play = Element("PlayBtn")->gameObject();
  ASSERT_NE(play->GetComponent<UI::ZoonScale>(), nullptr);
  // A pulse on game time would stand still now, and lowest and highest would come out equal.
  world->Time().SetTimeScale(0);
  // Whatever the phase it starts at, the pulse repeats every half second
  // between 1 and Delta.
  float lowest = 2, highest = 0;
  std::vector<float> path;
  // Sixty frames are one second, or two whole pulses, so both extremes are met whatever the phase.
  // A frame may fall just beside a peak, hence the looser tolerance on the extremes.
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    const float s = play->transform().LocalScale().x;
    path.push_back(s);
    lowest = std::min(lowest, s);
    highest = std::max(highest, s);
  }
  EXPECT_NEAR(lowest, 1.0f, 0.002f);
  EXPECT_NEAR(highest, 1.05f, 0.002f);
  // Compares frame 0 with 30 and so on up to 29 with 59, which are half a second apart.
  for (int frame = 0; frame + 30 < 60; ++frame) EXPECT_NEAR(path[frame], path[frame + 30], 1e-4f) << frame;
}

TEST_F(SettingsTest, ASwitchWithoutItsToggleSaysSoWhenItIsMade) {
  // The object gets no Engine::Toggle, and the error is expected as soon as XToggle is added.
  Engine::GameObject* o = world->CreateObject("Broken");
  o->AddComponent<Engine::UIRect>();
  auto* broken = o->AddComponent<UI::XToggle>();
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Error, "'Broken' has no toggle under it"));
  // With nothing underneath to pass the value to, the switch must still keep its own.
  broken->SetIsOn(true);
  EXPECT_TRUE(broken->IsOn());
}

}  // namespace
}  // namespace FrontTests

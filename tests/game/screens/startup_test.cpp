// The first scene: device settings, the services started through G.Init, the
// default theme for a new player, then the menu, or the gameplay screen when
// a run was saved; the manager and the audio player stay for the whole run.
#include <gtest/gtest.h>

#include "tests/game/support/front_fixture.h"

namespace FrontTests {
namespace {

using BootTest = FrontFixture;

TEST_F(BootTest, ANewPlayerOwnsAndUsesExactlyTheDefaultThemeAndLandsInTheMenu) {
  Boot();
  EXPECT_EQ(world->ActiveSceneName(), "Menu");
  EXPECT_EQ(Manager().Current(), "Menu");
  // Comparing the whole list also rules out a second theme or the default being granted twice.
  EXPECT_EQ(Profile().Themes(), std::vector<std::string>{Themes().Default});
  EXPECT_EQ(Profile().CurrentTheme(), Themes().Default);
}

TEST_F(BootTest, AReturningPlayerKeepsTheirThemeAndIsNotGivenTheDefaultAgain) {
  Boot();
  Profile().AddRuby(500);
  Profile().UseRuby(100);
  Profile().AddTheme("ocean");
  Profile().SetCurrentTheme("ocean");
  Restart();
  Boot();
  EXPECT_EQ(Profile().CurrentTheme(), "ocean");
  // Had the default been granted again, the list would hold a third entry, and the current theme
  // might have gone back to it.
  EXPECT_EQ(Profile().Themes(), (std::vector<std::string>{"classic", "ocean"}));
}

TEST_F(BootTest, ARunSavedLastTimeGoesStraightToTheGameplayScreen) {
  Boot();
  Vesk::Profile::SaveData board;
  // One number and a score are enough for the saved board to count as a run to go on with.
  board.Numbers = std::vector<std::optional<Data::NumberData>>{Data::NumberData{8, 1, 0}};
  board.Score = 40;
  Profile().SaveGrid(board);
  Restart();
  Boot();
  EXPECT_EQ(world->ActiveSceneName(), "Gameplay");
}

TEST_F(BootTest, TheScreenComesOnlyAfterTheServicesHaveStartedAndAFrameHasEnded) {
  // Loads the scene directly and steps it by hand, because Boot would run past the frames this
  // test has to tell apart.
  world->LoadScene(Content::kFirstScene);
  // -1 means not seen yet; the checks for a negative value below keep the first frame of each
  // event.
  int readyAt = -1, finishedAt = -1, menuAt = -1;
  // The limit of 30 frames ends the loop if the menu is never reached, and the assertions after it
  // then fail.
  for (int frame = 1; frame <= 30 && menuAt < 0; ++frame) {
    world->Frame(kFrame);
    if (G::ProfileService() && G::ProfileService()->Ready() && readyAt < 0) readyAt = frame;
    auto* startup = world->FindObjectOfType<Scenes::Startup>();
    // The component goes with its scene, so the lookup can give null.
    if (startup && startup->IsInitFinish() && finishedAt < 0) finishedAt = frame;
    if (world->ActiveSceneName() == Content::kFirstScene) {
      EXPECT_EQ(Manager().Current(), "Empty") << "the boot component is no screen";
      EXPECT_NE(G::ProfileService(), nullptr) << "G.Init runs from the first frame";
    }
    if (world->ActiveSceneName() == "Menu") menuAt = frame;
  }
  ASSERT_GT(readyAt, 0);
  ASSERT_GT(finishedAt, 0);
  // Both comparisons are strict: frames 1, 2, 3 would pass, while 1, 1, 2 would fail here.
  EXPECT_GT(finishedAt, readyAt) << "start-up waits for the end of a frame after G.Init";
  ASSERT_GT(menuAt, 0);
  EXPECT_GT(menuAt, finishedAt) << "the menu is asked for on the frame after start-up has finished";
  EXPECT_TRUE(Profile().Ready());
}

TEST_F(BootTest, TheDeviceIsSetUpForTheGameBeforeTheServicesStart) {
  world->LoadScene(Content::kFirstScene);
  // A single frame must be enough for the settings; start-up is not run to its end first.
  world->Frame(kFrame);
  const Engine::DeviceSettings& s = device.Settings();
  EXPECT_EQ(s.TargetFrameRate, 60);
  EXPECT_EQ(s.VSyncCount, 0);
  EXPECT_TRUE(s.NeverSleep);
  EXPECT_FALSE(s.MultiTouch);
  EXPECT_FALSE(s.FullScreen);
  EXPECT_EQ(s.StoreWebPage, "https://play.google.com/store/apps/details?id=");
}

TEST_F(BootTest, TheManagerAndTheAudioPlayerOutliveTheFirstScene) {
  Boot();
  EXPECT_EQ(world->FindObjectsOfType<Vesk::SceneManager>().size(), 1u);
  EXPECT_EQ(world->FindObjectsOfType<Vesk::AudioPlayer>().size(), 1u);
  EXPECT_EQ(world->FindObjectOfType<Scenes::Startup>(), nullptr) << "the boot component goes with its scene";
  // Leaving the menu loads another scene, so the counts below show that both objects survive this
  // change too and that the gameplay scene brings no second copy.
  ASSERT_TRUE(Click("PlayBtn"));
  Frames(1);
  EXPECT_EQ(world->ActiveSceneName(), "Gameplay");
  EXPECT_EQ(world->FindObjectsOfType<Vesk::SceneManager>().size(), 1u);
  EXPECT_EQ(world->FindObjectsOfType<Vesk::AudioPlayer>().size(), 1u);
}

}  // namespace
}  // namespace FrontTests

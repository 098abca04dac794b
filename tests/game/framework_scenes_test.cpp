// Moving between screens: every popup closes at once, the old screen hears
// it is left, the new one that it is shown; popups outlive the screens.
#include <gtest/gtest.h>

#include "content/menu_scene.h"
#include "game/screens/menu.h"
#include "tests/game/support/framework_fixture.h"

namespace FrameworkTests {
namespace {

using Lines = std::vector<std::string>;

class ScenesTest : public FrameworkFixture {};

TEST_F(ScenesTest, LeavingAScreenClosesEveryPopupTopFirstThenTheScreen) {
  Boot("Gameplay");
  manager->Popup("Pause", true);
  manager->Popup("Theme", true);
  journal.clear();

  manager->Scene("Menu");
  EXPECT_EQ(journal, (Lines{"Theme.OnHidden", "Theme.OnDeactived", "Pause.OnHidden", "Pause.OnDeactived",
                            "Gameplay.OnHidden", "Gameplay.OnDeactived"}));
  EXPECT_TRUE(manager->OpenPopups().empty());
  EXPECT_EQ(manager->Current(), "Empty") << "the menu has not loaded yet";

  journal.clear();
  world.Frame(kFrame);
  EXPECT_EQ(journal, (Lines{"Menu.OnActived", "Menu.OnShown"})) << "no record for a screen";
  EXPECT_EQ(manager->Current(), "Menu");
}

TEST_F(ScenesTest, PopupsLiveUnderTheManagerAcrossScreensAndAreReused) {
  Boot("Gameplay");
  manager->Popup("GameOver", false);
  Ref<JournalPopup> gameOver(Instance("GameOver"));
  Ref<GameObject> managerObject(manager->gameObject());

  manager->Scene("Menu");
  world.Frame(kFrame);
  manager->Scene("Gameplay");
  world.Frame(kFrame);

  ASSERT_TRUE(gameOver) << "survived two scene loads";
  ASSERT_TRUE(managerObject);
  EXPECT_EQ(gameOver->gameObject()->Root(), managerObject.Get());
  EXPECT_FALSE(gameOver->gameObject()->ActiveSelf());
  EXPECT_NE(world.FindObject("GameplayCanvas"), nullptr);
  manager->Popup("GameOver", false);
  EXPECT_EQ(Instance("GameOver"), gameOver.Get());
  EXPECT_EQ(gameOver->Openings, 2);
}

TEST_F(ScenesTest, TheFirstRootObjectWithAControllerIsTheScreen) {
  world.RegisterScene("Shop", [](World& w) {
    GameObject* holder = w.CreateObject("Holder");
    w.CreateObject("Nested", holder)->AddComponent<JournalScreen>()->Screen = "Nested";
    w.CreateObject("Shop")->AddComponent<JournalScreen>()->Screen = "Shop";
    w.CreateObject("Later")->AddComponent<JournalScreen>()->Screen = "Later";
  });
  Boot("Gameplay");
  manager->Scene("Shop");
  world.Frame(kFrame);
  EXPECT_EQ(journal, (Lines{"Gameplay.OnHidden", "Gameplay.OnDeactived", "Shop.OnActived", "Shop.OnShown"}));
  EXPECT_EQ(manager->Current(), "Shop");
}

// The closing of a popup still sliding out would otherwise come after the
// new screen has loaded, calling back into a screen that is gone.
TEST_F(ScenesTest, APopupStillFadingOutFinishesBeforeTheScreenIsLeft) {
  Boot("Gameplay");
  manager->Popup("Pause", false);
  manager->Popup("Continue", false);
  manager->Close(true, [] { Note("callback"); });
  Advance(0.1);
  journal.clear();

  manager->Scene("Menu");
  EXPECT_EQ(journal, (Lines{"Continue.OnHidden", "Continue.OnDeactived", "callback", "Pause.OnHidden",
                            "Pause.OnDeactived", "Gameplay.OnHidden", "Gameplay.OnDeactived"}));
  journal.clear();
  Advance(1);
  EXPECT_EQ(journal, (Lines{"Menu.OnActived", "Menu.OnShown"}));
}

// Two closings still running when the screen is left end latest first, each
// with its hooks and then its callback, before the screen's own hooks.
TEST_F(ScenesTest, TwoPopupsStillFadingOutFinishLatestClosingFirstAtAScreenChange) {
  Boot("Gameplay");
  manager->Popup("Continue", false);
  manager->Popup("GameOver", false);
  manager->Close(true, [] { Note("GameOver callback"); });
  manager->Close(true, [] { Note("Continue callback"); });
  Advance(0.1);
  journal.clear();

  manager->Scene("Menu");
  EXPECT_EQ(journal, (Lines{"Continue.OnHidden", "Continue.OnDeactived", "Continue callback", "GameOver.OnHidden",
                            "GameOver.OnDeactived", "GameOver callback", "Gameplay.OnHidden", "Gameplay.OnDeactived"}));
  journal.clear();
  Advance(1);
  EXPECT_EQ(journal, (Lines{"Menu.OnActived", "Menu.OnShown"})) << "no closing comes after the screen has gone";
}

TEST_F(ScenesTest, APopupClosedAtOnceWhileComingInIsNotShownAfterwards) {
  Boot("Gameplay");
  manager->Popup("GameOver", true);
  Advance(0.1);
  manager->Scene("Menu");
  Advance(1);
  EXPECT_EQ(journal, (Lines{"GameOver.OnActived", "GameOver.OnHidden", "GameOver.OnDeactived", "Gameplay.OnHidden",
                            "Gameplay.OnDeactived", "Menu.OnActived", "Menu.OnShown"}));
}

// The menu as the game builds it, at time scale 0 as the game-over popup
// leaves the clock: its play button still starts a run.
class MenuScreenTest : public FrameworkFixture {
 protected:
  MenuScreenTest() { Content::RegisterMenuScene(world); }
};

TEST_F(MenuScreenTest, ThePlayButtonLoadsTheGameplayScreenEvenWithTheClockStopped) {
  Boot("Menu");
  EXPECT_EQ(manager->Current(), "Menu");
  ASSERT_NE(dynamic_cast<Scenes::Menu*>(manager->CurrentScene()), nullptr);
  world.Time().SetTimeScale(0);
  world.Frame(kFrame);

  ASSERT_TRUE(Click("PlayBtn"));
  world.Frame(kFrame);

  EXPECT_EQ(world.ActiveSceneName(), "Gameplay");
  EXPECT_EQ(manager->Current(), "Gameplay");
  EXPECT_EQ(journal, (Lines{"Gameplay.OnActived", "Gameplay.OnShown"}));
}

TEST_F(MenuScreenTest, EachButtonIsConnectedOnceWhenTheMenuStarts) {
  Boot("Menu");
  auto* menu = dynamic_cast<Scenes::Menu*>(manager->CurrentScene());
  ASSERT_NE(menu, nullptr);
  for (Engine::Button* button :
       {menu->PlayBtn.Get(), menu->ThemeBtn.Get(), menu->LeaderboardBtn.Get(), menu->SettingBtn.Get()}) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->OnClick.Count(), 1u) << button->Name();
  }
  // The screen hooks are the manager's; the menu wires itself up once, at its start.
  menu->OnHidden();
  menu->OnShown(nullptr);
  world.Frame(kFrame);
  EXPECT_EQ(menu->PlayBtn->OnClick.Count(), 1u);
}

TEST_F(MenuScreenTest, APopupOverTheMenuTakesTheTapMeantForWhatLiesBeneath) {
  Boot("Menu");
  manager->Popup("Theme", false);
  ASSERT_TRUE(Click("PlayBtn"));
  world.Frame(kFrame);
  EXPECT_EQ(world.ActiveSceneName(), "Menu") << "the popup's backdrop covers the button";
}

}  // namespace
}  // namespace FrameworkTests

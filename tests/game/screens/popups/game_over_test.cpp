// The game-over popup: what it shows, replay and home (the clock stays stopped
// and the menu must still work), the rating prompt every third game over,
// sharing the picture, the settings switches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/png.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/score.h"
#include "game/gameplay/screenshot.h"
#include "game/screens/popups/game_over.h"
#include "game/services/g.h"
#include "game/services/sharing.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

using Scenes::Popups::GameOver;
namespace fs = std::filesystem;

// Each test here starts a run, brings on the game over with GameOverNow, then presses buttons by
// name and lets time pass in Frames or Seconds, since the popup's slides, the ads and the toast
// need it. Results are read from the popup's own labels, the JSON of Report, the cache folder, the
// clipboard or the stored settings. Popup and Toast search again on every call, so they hold no
// pointer from one run to the next.
class GameOverPopup : public RunFixture {
 protected:
  GameOver* Popup() { return Find<GameOver>("GameOver"); }
  // Found under the manager: an inactive object is found by no search.
  Engine::CanvasGroup* Toast() {
    return Screens()->gameObject()->FindChild("Toast")->GetComponent<Engine::CanvasGroup>();
  }
  // The backend's own store, so a test sees what was written there and not what a switch displays.
  Engine::StoredSettings& Settings() { return app->Backend().GetStorage().Settings(); }
};

TEST_F(GameOverPopup, ShowsTheScoreTheStoredBestAndTheRubiesWithItsSoundAndOneVibration) {
  StartRun("fill=0");
  // The best is set above the 300 scored below, so the two labels must differ and neither can pass
  // by showing the other's number.
  Profile().SetBestScore(500);
  Profile().AddRuby(4);
  Controller()->Score->AddScore(300);
  // The result is dropped here; the sound check below reads a second call, made after the game
  // over.
  Played();
  GameOverNow();
  EXPECT_EQ(Popup()->ScoreText->Text, "300");
  EXPECT_EQ(Popup()->BestScoreText->Text, "500");
  EXPECT_EQ(Popup()->RubyText->Text, "4");
  EXPECT_TRUE(Has(Played(), "gameover"));
  EXPECT_EQ(Report()["vibrations"], 1);
  EXPECT_EQ(TimeScale(), 0);
}

// The new run starts once the popup has slid out, on a gameplay screen of
// its own, at once (no start button).
TEST_F(GameOverPopup, ReplayStartsANewRunOnTheRunningClockAndDropsThePicture) {
  StartRun("fill=0");
  Controller()->Score->AddScore(40);
  GameOverNow();
  // Held weakly so that the test itself does not keep the picture alive; with a shared pointer
  // expired() could never become true below.
  std::weak_ptr<Gameplay::Screenshot> picture = Controller()->CurrentScreenshot();
  ASSERT_TRUE(Click("ReplayBtn"));
  EXPECT_EQ(TimeScale(), 1);
  ASSERT_FALSE(picture.expired()) << "the popup shows it while it slides out";
  EXPECT_FALSE(picture.lock()->IsDestroyed());
  // Until the slide out has ended the popup still holds the picture, so the checks on its release
  // and on the new run come after this wait.
  Seconds(0.6);
  EXPECT_TRUE(Popups().empty());
  EXPECT_TRUE(picture.expired()) << "the picture goes once the popup has closed";
  EXPECT_EQ(Controller()->State().Stack(), std::vector<State>{State::PLAYING});
  EXPECT_EQ(Controller()->CurrentScreenshot(), nullptr);
  EXPECT_FALSE(Controller()->HasOMC()) << "the new run has its own offer";
  const json report = Report();
  EXPECT_EQ(report["score"], 0);
  EXPECT_TRUE(report["board"]["cells"].empty());
}

TEST_F(GameOverPopup, HomeLeavesTheClockStoppedAndTheMenuWorksOnRealTime) {
  // This run needs ads to show, where the other tests start with fill=0. The interstitial is set
  // to one second, which the waits before AdCloseBtn are matched to.
  StartRun("fill=1,latency=0.1,interstitialSeconds=1");
  Seconds(0.3);
  GameOverNow();
  ASSERT_EQ(Report()["ad"]["kind"], "interstitial") << "the offer's close button showed one";
  Seconds(1);
  ASSERT_TRUE(Click("AdCloseBtn"));
  Seconds(0.3);  // the next one loads
  // A shared pointer this time: the object has to outlive the gameplay screen so that IsDestroyed
  // can still be asked of it.
  std::shared_ptr<Gameplay::Screenshot> picture = Controller()->CurrentScreenshot();
  ASSERT_TRUE(Click("HomeBtn"));
  Frames(1);
  EXPECT_EQ(World().ActiveSceneName(), "Menu");
  EXPECT_TRUE(picture->IsDestroyed()) << "the picture goes with the gameplay screen";
  EXPECT_TRUE(Popups().empty());
  // The scale stays 0 for the ad countdown and the toast below, so anything there that ran on
  // scaled time would stand still and fail its check.
  EXPECT_EQ(TimeScale(), 0) << "nothing starts the clock before a run";
  EXPECT_EQ(Report()["ad"]["kind"], "interstitial") << "a loaded interstitial shows on the way home";

  // The interstitial counts down and closes on real time.
  Seconds(1.1);
  ASSERT_TRUE(Click("AdCloseBtn"));
  EXPECT_EQ(Report()["ad"]["kind"], "banner");
  // The toast fades in and out on real time.
  Screens()->Toast("hello");
  Seconds(0.4);
  EXPECT_GT(Toast()->Alpha, 0.9f);
  Seconds(2.5);
  // About 2.9 s after the call the toast must be switched off, not merely transparent.
  EXPECT_FALSE(Toast()->gameObject()->ActiveSelf());
  // And the play button starts a run, which starts the clock.
  ASSERT_TRUE(Click("PlayBtn"));
  Frames(1);
  EXPECT_EQ(World().ActiveSceneName(), "Gameplay");
  EXPECT_EQ(TimeScale(), 1);
  // A run entered from the menu waits for this button, unlike a replay, which is already PLAYING.
  ASSERT_TRUE(Click("StartBtn"));
  EXPECT_EQ(Now(), State::PLAYING);
}

// The prompt opens over the game-over popup on every third game over until
// the player says yes, and closing it leaves the game-over popup on top.
TEST_F(GameOverPopup, AsksForARatingEveryThirdGameOverUntilThePlayerHasRated) {
  // The button that answers the prompt, and the game overs out of nine at which the prompt is
  // expected.
  struct Case {
    const char* Answer;
    std::vector<int> Asked;
  };
  // The yes case has to come last: the checks after the loop read the state it leaves behind.
  for (const Case& c : {Case{"RatingNoBtn", {3, 6, 9}}, Case{"RatingYesBtn", {3}}}) {
    SCOPED_TRACE(c.Answer);
    StartRun("fill=0");
    std::vector<int> asked;
    for (int i = 1; i <= 9; ++i) {
      GameOverNow();
      Seconds(1.4);
      // The last name is the popup on top. The game-over popup is still open at this point, so the
      // list is not empty.
      if (Popups().back() == "Rating") {
        asked.push_back(i);
        ASSERT_TRUE(Click(c.Answer));
        Seconds(0.4);
        ASSERT_EQ(Popups(), std::vector<std::string>{"GameOver"});
      }
      ASSERT_TRUE(Click("ReplayBtn"));
      Seconds(0.6);
    }
    EXPECT_EQ(asked, c.Asked);
    // Compared for each case alone, 3 and then 1, so the count has to begin again with StartRun; a
    // running total would give 4 the second time.
    EXPECT_EQ(Report()["ratingPrompts"], static_cast<int>(c.Asked.size()));
  }
  EXPECT_EQ(G::GameOverCounter, 3) << "a player who has rated is not counted";
  EXPECT_EQ(Report()["hasRated"], true);
  // The whole list is compared, so a second opening of the page would fail as well.
  EXPECT_EQ(Report()["openedUrls"], (json{"market://details?id=com.vesk.upshot"}));
}

TEST_F(GameOverPopup, SharingWritesThePictureToTheCacheAndTheLinkToTheClipboard) {
  StartRun("fill=0");
  GameOverNow();
  ASSERT_TRUE(Click("ShareBtn"));
  const fs::path file = data / "cache" / "shared_screenshot.png";
  ASSERT_TRUE(fs::exists(file));
  // With the first file gone, finding one after the second press proves that it was written again.
  fs::remove(file);
  ASSERT_TRUE(Click("ShareBtn"));
  ASSERT_TRUE(fs::exists(file)) << "written again, the current picture";
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Decoding shows that the file is a complete PNG, and the size ties it to the current picture.
  std::optional<Engine::Bitmap> decoded = Engine::DecodePng(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, Controller()->CurrentScreenshot()->Width());
  EXPECT_EQ(decoded->height, Controller()->CurrentScreenshot()->Height());
  EXPECT_EQ(Report()["shares"], 2);
  EXPECT_EQ(app->StandIns().OwnClipboard().Text(), "https://play.google.com/store/apps/details?id=com.vesk.upshot");
  EXPECT_TRUE(Toast()->gameObject()->ActiveSelf()) << "the person is told where the picture went";
}

// Where the game keeps the run's replay, SHARE writes it beside the picture
// and the toast says so; where it does not, the picture goes alone.
TEST_F(GameOverPopup, SharingAttachesTheRunsReplayWhereThereIsOne) {
  // The zero byte in the middle matters: a replay handled as a C string would stop after three
  // bytes and fail the comparison of all five.
  const std::vector<std::uint8_t> replay{'r', 'u', 'n', 0, 1};
  Vesk::Sharing::UseRunReplay([&] { return replay; });
  StartRun("fill=0");
  GameOverNow();
  ASSERT_TRUE(Click("ShareBtn"));
  Seconds(0.3);
  const fs::path beside = data / "cache" / Vesk::Sharing::kRunReplayFileName;
  ASSERT_TRUE(fs::exists(beside));
  std::ifstream in(beside, std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), replay);
  Engine::Label* label = Toast()->gameObject()->FindChild("Text")->GetComponent<Engine::Label>();
  EXPECT_EQ(label->Text, "Picture and replay saved in the \"cache\" folder.\nThe game's link is on the clipboard.");

  Vesk::Sharing::UseRunReplay({});
  // Removed so that the last check can tell a share without a replay from a file left by the first
  // one.
  fs::remove(beside);
  Seconds(3);
  ASSERT_TRUE(Click("ShareBtn"));
  EXPECT_TRUE(fs::exists(data / "cache" / "shared_screenshot.png"));
  EXPECT_FALSE(fs::exists(beside));
}

// The toast after a share is read on a phone: two lines in words, each at
// least 14 px tall at 540 x 960, up for 2.8 s, over none of the popup's
// buttons; the picture's path is in the log.
TEST_F(GameOverPopup, TheShareToastSaysWhereThePictureWentInWordsAPlayerReads) {
  StartRun("fill=0");
  GameOverNow();
  // Emptied first, so the path found below was logged by this share.
  Engine::Log::Clear();
  ASSERT_TRUE(Click("ShareBtn"));
  Seconds(0.3);
  Engine::Label* label = Toast()->gameObject()->FindChild("Text")->GetComponent<Engine::Label>();
  EXPECT_EQ(label->Text, "Picture saved in the \"cache\" folder.\nThe game's link is on the clipboard.");
  const std::string path = (data / "cache" / "shared_screenshot.png").string();
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Info, path)) << "the path goes to the log";

  Engine::ScreenRect toast = Toast()->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect();
  for (const Engine::Ref<Engine::Button>* button : {&Popup()->ReplayBtn, &Popup()->WatchBtn, &Popup()->HomeBtn,
                                                    &Popup()->ShareBtn, &Popup()->ShopBtn, &Popup()->SettingBtn}) {
    ASSERT_TRUE(*button);
    const std::string& name = (*button)->gameObject()->Name();
    Engine::ScreenRect r = (*button)->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect();
    // Two boxes are apart when one ends before the other begins on either axis. Touching counts as
    // apart: with a toast from x 100 to 300, a button starting at 300 passes, while one at 299
    // must clear it vertically.
    bool apart = r.x >= toast.x + toast.w || toast.x >= r.x + r.w || r.y >= toast.y + toast.h || toast.y >= r.y + r.h;
    EXPECT_TRUE(apart) << "the toast covers " << name;
  }

  const Engine::Vector2Int size = World().ScreenSize();
  const Engine::Bitmap shown = Engine::RenderWorldToBitmap(World(), size);
  Engine::Color ink = label->Tint;
  // The same screen is drawn with the text and again with its alpha at 0, so the pixels that
  // differ are the text's ink. The tint is put back for the checks that follow.
  label->Tint.a = 0;
  const Engine::Bitmap bare = Engine::RenderWorldToBitmap(World(), size);
  label->Tint = ink;
  std::vector<int> lineHeights;
  int run = 0;
  // Unbroken rows with ink form one line of text, and the first blank row below closes it: 30
  // inked rows, 8 blank and 30 inked give heights of 30 and 30.
  for (int y = 0; y < size.y; ++y) {
    bool inked = false;
    for (int x = 0; x < size.x && !inked; ++x) {
      Engine::Rgba8 a = shown.At(x, y), b = bare.At(x, y);
      inked = a.r != b.r || a.g != b.g || a.b != b.b;
    }
    if (inked) ++run;
    if (!inked && run > 0) lineHeights.push_back(run), run = 0;
  }
  ASSERT_EQ(lineHeights.size(), 2u) << "two lines of text";
  // Scaled to a screen 960 high in whole numbers: on one 1920 high, 28 rows give 14 and pass, 27
  // give 13 and fail.
  for (int h : lineHeights) EXPECT_GE(h * 960 / size.y, 14) << "text too small to read";

  // Brings the time since the press to 2.6 s, just short of the 2.8 s; the next wait takes it to
  // 2.9 s.
  Seconds(2.3);
  EXPECT_TRUE(Toast()->gameObject()->ActiveSelf()) << "up long enough to read";
  Seconds(0.3);
  EXPECT_FALSE(Toast()->gameObject()->ActiveSelf());
}

TEST_F(GameOverPopup, TheSettingsButtonShowsAndHidesTheSwitchesWhichStoreTheChoice) {
  StartRun("fill=0");
  GameOverNow();
  EXPECT_FALSE(Popup()->IsSettingShown());
  ASSERT_TRUE(Click("SettingBtn"));
  EXPECT_TRUE(Popup()->IsSettingShown());
  ASSERT_TRUE(Click("SoundToggle"));
  ASSERT_TRUE(Click("VibrateToggle"));
  // The default passed is 1, so a 0 can only come from a stored value; a switch that wrote nothing
  // would read as 1.
  EXPECT_EQ(Settings().GetInt("sound_option", 1), 0);
  EXPECT_EQ(Settings().GetInt("vibrate_option", 1), 0);
  ASSERT_TRUE(Click("SettingBtn"));
  EXPECT_FALSE(Popup()->IsSettingShown());
  // Opened again before the replay, so that the next game over has an open panel to start from.
  ASSERT_TRUE(Click("SettingBtn"));
  ASSERT_TRUE(Click("ReplayBtn"));
  Seconds(0.6);
  GameOverNow();
  EXPECT_FALSE(Popup()->IsSettingShown()) << "each opening starts with the panel closed";
  // The first game over made the one vibration, before the switch was turned off, so the count
  // must not move.
  EXPECT_EQ(Report()["vibrations"], 1) << "the second game over did not vibrate";
}

TEST_F(GameOverPopup, TheShopOpensOverItAndClosingItLeavesTheGameOverOnTop) {
  StartRun("fill=0");
  GameOverNow();
  ASSERT_TRUE(Click("ShopBtn"));
  Seconds(0.3);
  // Listed from the bottom up: the shop lies over the game-over popup, which stays open beneath
  // it.
  EXPECT_EQ(Popups(), (std::vector<std::string>{"GameOver", "Theme"}));
  ASSERT_TRUE(Click("ThemeCloseBtn"));
  EXPECT_EQ(Popups(), std::vector<std::string>{"GameOver"});
  EXPECT_TRUE(Click("ReplayBtn")) << "the game-over popup answers again";
}

}  // namespace
}  // namespace RunTests

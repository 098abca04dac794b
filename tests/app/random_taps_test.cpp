// Random taps over every screen and popup: on buttons and anywhere, single and
// double, at any moment (inside transitions, delays and ads), the back key now
// and then, deaths now and then. However they fall, the player always has a
// way on: a run going, or, once what is moving has settled, a button on
// screen that leads somewhere.
//
// UPSHOT_RANDOM_TAPS sets how many taps (a few thousand by default) and
// UPSHOT_RANDOM_TAPS_SEED the first seed; scripts/random_taps.sh runs a long
// session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/player_prefs.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "support/run_fixture.h"

namespace RunTests {
namespace {

uint64_t FromEnvironment(const char* name, uint64_t otherwise) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
}

class RandomTaps : public RunFixture {
 protected:
  RandomTaps() { drawFrames = false; }

  // The buttons that take the player somewhere (not the share, shop entries
  // or switches, which leave them where they are).
  static bool LeadsOn(const std::string& name) {
    static const std::set<std::string> ways{"PlayBtn",      "StartBtn",      "ReplayBtn",          "HomeBtn",
                                            "ResumeBtn",    "ContinueBtn",   "WatchBtn",           "CloseBtn",
                                            "RatingYesBtn", "RatingNoBtn",   "MessageboxYesBtn",   "MessageboxNoBtn",
                                            "AdCloseBtn",   "ThemeCloseBtn", "LeaderboardCloseBtn"};
    return ways.count(name) > 0;
  }
  // Whether a tap at the button's centre reaches it and it would answer.
  bool Answers(Engine::Button& button) {
    if (!button.AcceptsClicks() || !button.OnClick.HasSubscribers()) return false;
    const Engine::Vector2 at = button.gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect().Center();
    const std::vector<Engine::Graphic*> hits = World().Ui().RaycastAll(at);
    for (Engine::GameObject* o = hits.empty() ? nullptr : hits.front()->gameObject(); o; o = o->Parent())
      if (o == button.gameObject()) return true;
    return false;
  }
  bool RunGoing() {
    if (World().ActiveSceneName() != "Gameplay" || !Popups().empty() || TimeScale() == 0) return false;
    const State now = Now();
    return now == State::PLAYING || now == State::BLOCKED;
  }
  bool WayOn() {
    if (RunGoing()) return true;
    for (Engine::Button* button : World().FindObjectsOfType<Engine::Button>()) {
      const std::string& name = button->gameObject()->Name();
      const bool pauses = name == "PauseBtn" && Controller() && Now() != State::GAMEOVER;
      if ((LeadsOn(name) || pauses) && Answers(*button)) return true;
    }
    return false;
  }
  // What the player sees, for a failure's message.
  std::string Situation() {
    const json report = Report();
    return report["scene"].dump() + " " + report["state"].dump() + " popups " + report["popups"].dump() + " ad " +
           report["ad"].dump() + " time scale " + report["timeScale"].dump();
  }

  void Tap(Engine::Vector2 at) {
    app->PushInput(Engine::PlatformEvent::PointerDown(0, at));
    Frames(1);
    app->PushInput(Engine::PlatformEvent::PointerUp(0, at));
    Frames(1);
  }
  // A button on screen, any of them, shown or not yet answering.
  std::optional<Engine::Vector2> SomeButton(std::mt19937& random) {
    std::vector<Engine::Button*> buttons = World().FindObjectsOfType<Engine::Button>();
    if (buttons.empty()) return std::nullopt;
    Engine::Button* button = buttons[random() % buttons.size()];
    // Quitting ends the session; most of the time aim elsewhere.
    if (button->gameObject()->Name() == "MessageboxYesBtn" && random() % 8) return std::nullopt;
    return button->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect().Center();
  }
  void Start() {
    RunFixture::Start("fill=0.7,latency=0.3,videoSeconds=2,interstitialSeconds=1", "Menu");
    // A player who has said yes is never asked again; this one is, now and then.
    Vesk::PlayerPrefs::SetInt(C::SettingKeys::HasRated, 0);
  }
  // A merge that makes the next multiple of 2048 in column 0.
  void Milestone() {
    const int value = Controller()->MaxNumber() ? Controller()->MaxNumber() : 1024;
    Board(json::array({{{"x", 0}, {"y", 0}, {"value", value}}}));
    Send({{"cmd", "set-next"}, {"value", value}});
    // Shot as a tap on the column; the turn goes on among the next steps.
    const json board = Report()["board"];
    Send({{"cmd", "press"}, {"x", board["columnScreenX"][0]}, {"y", board["shootScreenY"]}});
    Frames(1);
    Send({{"cmd", "release"}, {"x", board["columnScreenX"][0]}, {"y", board["shootScreenY"]}});
    Frames(1);
  }

  // One random step; returns the taps it made.
  int Step(std::mt19937& random) {
    const Engine::Vector2Int screen = World().ScreenSize();
    const int action = std::uniform_int_distribution<int>(0, 99)(random);
    if (action < 45) {  // a button, once or twice
      const std::optional<Engine::Vector2> at = SomeButton(random);
      if (!at) return 0;
      Tap(*at);
      if (action % 3) return 1;
      Frames(std::uniform_int_distribution<int>(0, 12)(random));
      Tap(*at);
      return 2;
    }
    if (action < 70) {  // anywhere
      const Engine::Vector2 at{static_cast<float>(random() % screen.x), static_cast<float>(random() % screen.y)};
      Tap(at);
      return 1;
    }
    if (action < 76) {
      Send({{"cmd", "key"}, {"name", "Escape"}});
    } else if (action < 81) {
      if (World().ActiveSceneName() == "Gameplay" && Controller() && Now() == State::PLAYING) {
        if (action < 80) {
          // Every game over from here asks for a rating, as every third does.
          G::GameOverCounter = 2;
          Board(Column(static_cast<int>(random() % 5), kDeadlyDepth));
        } else
          Milestone();
      }
    } else {
      Frames(std::uniform_int_distribution<int>(0, 50)(random));
    }
    return 0;
  }
};

TEST_F(RandomTaps, ThePlayerAlwaysHasAWayOn) {
  const uint64_t taps = FromEnvironment("UPSHOT_RANDOM_TAPS", 3000);
  uint64_t seed = FromEnvironment("UPSHOT_RANDOM_TAPS_SEED", 1);
  constexpr int kStepsBetweenChecks = 20;
  constexpr int kSettleFrames = 8 * 60;  // the longest wait: an ad's countdown, a video, the offer's
  std::mt19937 random(static_cast<uint32_t>(seed));
  Start();
  uint64_t tapped = 0;
  for (int step = 1; tapped < taps; ++step) {
    tapped += static_cast<uint64_t>(Step(random));
    if (app->Backend().GetDevice().QuitRequested()) {  // the quit confirmation's yes: a new session
      Start();
      continue;
    }
    if (step % kStepsBetweenChecks) continue;
    int waited = 0;
    while (!WayOn() && waited < kSettleFrames) {
      Frames(1);
      ++waited;
    }
    ASSERT_TRUE(WayOn()) << "stranded after " << tapped << " taps (seed " << seed << "): " << Situation();
  }
  RecordProperty("taps", static_cast<int>(tapped));
}

}  // namespace
}  // namespace RunTests

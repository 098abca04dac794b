// The end of a run through the game's own popups: the adapter starts the run
// (from the menu too), answers the one-more-chance offer as it was told (by
// a video, by rubies, or not at all), sees the game over and replays.
#include <gtest/gtest.h>

#include "app/autoplay/board_copy.h"
#include "app/autoplay/bot_random.h"
#include "app/autoplay/pointer_taps.h"
#include "app/autoplay/run_end.h"
#include "app/game_app.h"
#include "engine/core/world.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/score.h"
#include "game/services/config_loader.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"
#include "support/temp_dir.h"

namespace {

using App::OfferAnswer;
using Phase = App::RunEnd::Phase;
using State = Gameplay::GameState::State;

constexpr int kMostFrames = 60 * 600;

struct Game {
  Game(const TestSupport::TempDir& dir, OfferAnswer answer, const std::string& ads) {
    App::GameOptions options;
    options.Seed = 4;
    options.DataDir = dir / "data";
    options.AssetDir = Vesk::DefaultAssetDir();
    options.AdsOption = ads;
    Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
    EXPECT_TRUE(started.Ok()) << started.Error();
    if (started) app = started.Take();
    end = std::make_unique<App::RunEnd>(*app, answer);
  }

  // Plays with random shots until the adapter sees something other than
  // play; presses on the way are the adapter's own.
  Phase PlayUntil(std::initializer_list<Phase> wanted) {
    for (int frames = 0; frames < kMostFrames; ++frames) {
      bool pressed = false;
      Phase phase = end->Look(pressed);
      for (Phase w : wanted)
        if (phase == w) return phase;
      if (pressed) continue;
      Gameplay::GameController* gc = end->Controller();
      if (phase == Phase::Playing && gc->State().Current() == State::PLAYING) {
        Engine::Vector2 p = App::ColumnScreenPoint(*app, *gc, random.Below(gc->Grid->Size().x));
        app->Headless()->Push(Engine::PlatformEvent::PointerDown(0, p));
        app->RunFrames(1);
        app->Headless()->Push(Engine::PlatformEvent::PointerUp(0, p));
      }
      app->RunFrames(1);
    }
    ADD_FAILURE() << "the adapter never saw what was wanted";
    return Phase::Waiting;
  }
  // Answers the offer until the adapter sees the run go on or end.
  Phase Answer() {
    for (int frames = 0; frames < kMostFrames; ++frames) {
      bool pressed = false;
      Phase phase = end->Look(pressed);
      if (phase == Phase::Playing || phase == Phase::Over) return phase;
      if (pressed) continue;
      if (phase != Phase::Offer || !end->AnswerOffer()) app->RunFrames(1);
    }
    ADD_FAILURE() << "the offer was never settled";
    return Phase::Waiting;
  }
  // Presses replay until a new run is under way; a press before the popup
  // is fully shown does nothing.
  bool Replay() {
    for (int frames = 0; frames < 600; ++frames) {
      bool pressed = false;
      Phase phase = end->Look(pressed);
      if (phase == Phase::Playing) return true;
      if (pressed || (phase == Phase::Over && end->Replay())) continue;
      app->RunFrames(1);
    }
    return false;
  }
  int Rubies() const { return G::ProfileService()->Ruby(); }

  std::unique_ptr<App::GameApp> app;
  std::unique_ptr<App::RunEnd> end;
  App::BotRandom random{9};
};

struct OfferCase {
  const char* name;
  OfferAnswer answer;
  const char* ads;
  int rubies;  // given as the run starts
  bool taken;  // the run goes on after the offer
  int spent;   // rubies the answer costs
};

TEST(RunEndPopups, TheOfferIsAnsweredAsToldAndTheGameOverReplayed) {
  const OfferCase cases[] = {
      {"Declined", OfferAnswer::Decline, "", 7, false, 0},
      {"PaidInRubies", OfferAnswer::Rubies, "fill=0", 7, true, 5},
      {"TooFewRubiesRunsOut", OfferAnswer::Rubies, "fill=0", 0, false, 0},
      {"ByAVideoWatchedToItsEnd", OfferAnswer::Video, "videoSeconds=1", 7, true, 0},
      {"NoVideoEverReady", OfferAnswer::Video, "fill=0", 7, false, 0},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir dir;
    Game game(dir, c.answer, c.ads);
    ASSERT_EQ(game.PlayUntil({Phase::Playing}), Phase::Playing) << "the start button is pressed";
    if (c.rubies > 0) G::ProfileService()->AddRuby(c.rubies);
    ASSERT_EQ(game.PlayUntil({Phase::Offer, Phase::Over}), Phase::Offer) << "the first death offers a chance";
    const int atOffer = game.Rubies();
    if (c.rubies == 0) {
      ASSERT_LT(atOffer, 5) << "the board gave too many rubies for this case";
    }
    EXPECT_EQ(game.end->Offers(), 1);
    Phase settled = game.Answer();
    EXPECT_EQ(game.Rubies(), atOffer - c.spent);
    if (c.taken) {
      ASSERT_EQ(settled, Phase::Playing);
      EXPECT_EQ(game.end->OffersTaken(), 1);
      EXPECT_EQ(game.PlayUntil({Phase::Offer, Phase::Over}), Phase::Over) << "the second death ends the run";
    } else {
      EXPECT_EQ(settled, Phase::Over);
      EXPECT_EQ(game.end->OffersTaken(), 0);
    }
    EXPECT_EQ(game.end->Offers(), 1);
    EXPECT_GT(game.end->Controller()->Score->Current(), 0);

    ASSERT_TRUE(game.Replay()) << "the game-over popup's replay";
    // The new run, on a gameplay screen of its own.
    Gameplay::GameController* gc = game.end->Controller();
    ASSERT_TRUE(gc);
    EXPECT_EQ(gc->State().Current(), State::PLAYING);
    EXPECT_EQ(gc->Score->Current(), 0);
    EXPECT_EQ(App::CopyBoard(*gc->Grid).Count(), 0);
    game.end->NextRun();
    EXPECT_EQ(game.end->Offers(), 0);
  }
}

TEST(RunEndPopups, AGameThatBootsIntoTheMenuIsStartedFromIt) {
  TestSupport::TempDir dir;
  Game game(dir, OfferAnswer::Decline, "");
  EXPECT_EQ(game.end->Controller(), nullptr) << "no run on the menu";
  ASSERT_EQ(game.PlayUntil({Phase::Playing}), Phase::Playing);
  EXPECT_EQ(Vesk::SceneManager::Instance()->CurrentScene()->SceneName(), "Gameplay");
  EXPECT_EQ(game.end->Controller()->State().Current(), State::PLAYING);
}

}  // namespace

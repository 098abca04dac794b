#include "app/autoplay/session.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include "app/autoplay/board_copy.h"
#include "app/autoplay/bots.h"
#include "app/autoplay/pointer_taps.h"
#include "app/autoplay/run_end.h"
#include "app/game_app.h"
#include "app/process_state.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_random.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/score.h"
#include "game/services/config_loader.h"
#include "game/services/profile_service.h"
#include "game/utils/xrandom.h"

namespace App {
namespace {
using State = Gameplay::GameState::State;

int64_t PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The game's generators for run `seed`, as a fresh start with that seed sets them.
void SeedRun(GameApp& app, uint64_t seed) {
  Utils::XRandom::Seed(seed);
  app.World().Tweens().SetRandom(Engine::MakeSeededTweenRandom(TweenSeedFor(seed)));
}

// A bot's stream for the run: its own, apart from the game's.
uint64_t BotSeed(uint64_t runSeed) { return runSeed ^ 0x5EED0F0B07ull; }

class RunPlayer {
 public:
  RunPlayer(GameApp& app, Gameplay::GameController& controller, Bot& bot, const SessionPlan& plan)
      : _app(app), _gc(controller), _bot(bot), _plan(plan), _end(app, controller) {}

  bool Start(int index, std::string& error) {
    uint64_t seed = RunSeed(_plan.Seed, index);
    if (index == _plan.FirstRun) {
      // The game started with this seed and waits behind its start button.
      Engine::Button* start = _gc.StartBtn.Get();
      if (start && start->gameObject()->ActiveInHierarchy())
        Tap(_app, start->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect().Center());
    } else {
      SeedRun(_app, seed);
      if (!_end.Replay()) {
        error = "Run " + std::to_string(index) + " did not start after the game over.";
        return false;
      }
    }
    if (_gc.State().Current() != State::PLAYING) {
      error = "Run " + std::to_string(index) + " is not playing after its start (state " +
              Gameplay::ToString(_gc.State().Current()) + ").";
      return false;
    }
    _run = RunRecord{};
    _run.Index = index;
    _run.Seed = seed;
    _end.NextRun();
    _random = BotRandom(BotSeed(seed));
    _startTime = _app.World().Time().Time();
    _startFrame = _app.FramesSinceStart();
    _lastMax = _gc.MaxNumber();
    _lastRuby = G::ProfileService() ? G::ProfileService()->Ruby() : 0;
    return true;
  }

  RunRecord Play() {
    for (;;) {
      RunEnd::Phase phase = _end.Look();
      if (phase == RunEnd::Phase::Over) return finish("game over");
      if (_app.World().Time().Time() - _startTime > _plan.MaxRunGameSeconds) return finish("time limit");
      if (phase == RunEnd::Phase::Offer) {
        if (!_end.AnswerOffer(_plan.TakeOffer)) frame();
      } else if (_gc.State().Current() == State::PLAYING) {
        shoot();
      } else {
        frame();
      }
      watch();
    }
  }

 private:
  void frame() { _app.RunFrames(1); }

  void shoot() {
    _board = CopyBoard(*_gc.Grid);
    _run.HighestTile = std::max(_run.HighestTile, _board.Highest());
    int column = _bot.ChooseColumn(_board, _gc.CurrentNumber(), _random);
    if (column < 0) {
      frame();  // nothing to shoot at: the board sinks on
      return;
    }
    Engine::Vector2 p = ColumnScreenPoint(_app, _gc, column);
    Engine::HeadlessBackend* backend = _app.Headless();
    backend->Push(Engine::PlatformEvent::PointerDown(0, p));
    frame();
    backend->Push(Engine::PlatformEvent::PointerUp(0, p));
    frame();
    if (_gc.State().Current() == State::BLOCKED)
      ++_run.Shots;
    else
      ++_run.RefusedShots;
  }

  void watch() {
    if (_gc.MaxNumber() > _lastMax) ++_run.Milestones;
    _lastMax = _gc.MaxNumber();
    int ruby = G::ProfileService() ? G::ProfileService()->Ruby() : 0;
    if (ruby > _lastRuby) _run.Rubies += ruby - _lastRuby;
    _lastRuby = ruby;
  }

  RunRecord finish(const char* end) {
    _run.End = end;
    _run.Score = _gc.Score ? _gc.Score->CurrentScore() : 0;
    _run.HighestTile = std::max(_run.HighestTile, CopyBoard(*_gc.Grid).Highest());
    _run.Offers = _end.Offers();
    _run.OffersTaken = _end.OffersTaken();
    // To the millisecond: the clock's sum carries rounding from earlier runs.
    _run.GameSeconds = std::round((_app.World().Time().Time() - _startTime) * 1000) / 1000;
    _run.Frames = _app.FramesSinceStart() - _startFrame;
    _run.PeakRssKb = PeakRssKb();
    return _run;
  }

  GameApp& _app;
  Gameplay::GameController& _gc;
  Bot& _bot;
  const SessionPlan& _plan;
  RunEnd _end;
  BotRandom _random{0};
  BoardCopy _board;
  RunRecord _run;
  double _startTime = 0;
  int64_t _startFrame = 0;
  int _lastMax = 0;
  int _lastRuby = 0;
};
}  // namespace

bool PlaySession(const SessionPlan& plan, const std::function<void(const RunRecord&)>& done, std::string& error) {
  std::unique_ptr<Bot> bot = MakeBot(plan.Bot);
  if (!bot) {
    error = "There is no bot named \"" + plan.Bot + "\" (greedy or random).";
    return false;
  }
  GameOptions options;
  options.Seed = RunSeed(plan.Seed, plan.FirstRun);
  options.DataDir = plan.DataDir;
  options.AssetDir = plan.AssetDir.empty() ? Vesk::DefaultAssetDir() : plan.AssetDir;
  std::unique_ptr<GameApp> app = GameApp::Start(options, error);
  if (!app) return false;
  app->RunFrames(1);  // the scene's objects start
  auto* controller = app->World().FindObjectOfType<Gameplay::GameController>();
  if (!controller || !controller->Grid) {
    error = "The gameplay scene has no game controller with a board.";
    return false;
  }
  RunPlayer player(*app, *controller, *bot, plan);
  for (int i = 0; i < plan.Runs; ++i) {
    if (!player.Start(plan.FirstRun + i, error)) return false;
    done(player.Play());
  }
  return true;
}

}  // namespace App

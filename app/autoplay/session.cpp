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
#include "app/replay_session.h"
#include "app/run_seed.h"
#include "app/tools/replay_tool.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/score.h"
#include "game/services/config_loader.h"
#include "game/services/profile_service.h"

namespace App {
namespace {
using State = Gameplay::GameState::State;

int64_t PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A bot's stream for the run: its own, apart from the game's.
uint64_t BotSeed(uint64_t runSeed) { return runSeed ^ 0x5EED0F0B07ull; }

class RunPlayer {
 public:
  // `firstRun`: the run the game was started for; `recorder`, when the
  // session is kept as a replay, hears each run's seed.
  RunPlayer(GameApp& app, Bot& bot, const SessionPlan& plan, int firstRun, SessionRecorder* recorder)
      : _app(app), _bot(bot), _plan(plan), _end(app, plan.Offer), _firstRun(firstRun), _recorder(recorder) {}

  // Plays on until run `index` is under way: the first through the game's
  // start (a menu, the start button), the others by replaying after the
  // game over, each with its own seed.
  Engine::Status Start(int index) {
    const uint64_t seed = RunSeed(_plan.Seed, index);
    const bool first = index == _firstRun;
    if (!first) {
      if (_recorder) _recorder->AddAnswer(kRunSeedAnswer, std::to_string(seed));
      SetNextRunSeed(seed);
    }
    const double deadline = _app.World().Time().RealTime() + kStartSeconds;
    for (;;) {
      bool pressed = false;
      RunEnd::Phase phase = _end.Look(pressed);
      if (phase == RunEnd::Phase::Playing) break;
      if (phase == RunEnd::Phase::Over && !first) pressed = _end.Replay();
      if (!pressed) frame();
      if (_app.World().Time().RealTime() > deadline)
        return Engine::Status::Failure("Run " + std::to_string(index) +
                                       (first ? " did not start" : " did not start after the game over") + " (" +
                                       _end.Describe() + ").");
    }
    // The headless sound output keeps every command until someone reads
    // them; no one does here, and a long session must not grow with them.
    if (Engine::HeadlessBackend* headless = _app.Headless()) headless->GetAudio().Clear();
    _run = RunRecord{};
    _run.Index = index;
    _run.Seed = seed;
    _end.NextRun();
    _random = BotRandom(BotSeed(seed));
    _startTime = _app.World().Time().Time();
    _startFrame = _app.FramesSinceStart();
    _lastMax = 0;
    _lastRuby = G::ProfileService() ? G::ProfileService()->Ruby() : 0;
    _lastProgress = _app.World().Time().RealTime();
    return Engine::Done{};
  }

  RunRecord Play() {
    for (;;) {
      bool pressed = false;
      RunEnd::Phase phase = _end.Look(pressed);
      watch();
      if (phase == RunEnd::Phase::Over) return finish("game over");
      if (_app.World().Time().Time() - _startTime > _plan.MaxRunGameSeconds) return finish("time limit");
      const double now = _app.World().Time().RealTime();
      if (pressed || phase == RunEnd::Phase::Playing || _end.AdOnScreen()) _lastProgress = now;
      // Nothing to press and no run going on for this long: the game hangs
      // (a popup that never finished opening has no button that answers).
      if (now - _lastProgress > _plan.StuckSeconds) return finish("stuck");
      if (pressed) continue;
      Gameplay::GameController* gc = _end.Controller();
      if (phase == RunEnd::Phase::Offer) {
        if (!_end.AnswerOffer()) frame();
      } else if (phase == RunEnd::Phase::Playing && gc->State().Current() == State::PLAYING) {
        shoot(*gc);
      } else {
        frame();
      }
    }
  }

 private:
  // Real time the game may take to reach a run (menus, popups, ads).
  static constexpr double kStartSeconds = 120;

  void frame() { _app.RunFrames(1); }

  void shoot(Gameplay::GameController& gc) {
    _board = CopyBoard(*gc.Grid);
    _run.HighestTile = std::max(_run.HighestTile, _board.Highest());
    int column = _bot.ChooseColumn(_board, gc.CurrentNumber(), _random);
    if (column < 0) {
      frame();  // nothing to shoot at: the board sinks on
      return;
    }
    Engine::Vector2 p = ColumnScreenPoint(_app, gc, column);
    Engine::HeadlessBackend* backend = _app.Headless();
    backend->Push(Engine::PlatformEvent::PointerDown(0, p));
    frame();
    backend->Push(Engine::PlatformEvent::PointerUp(0, p));
    frame();
    // The controller is the same: a shot loads no scene.
    if (gc.State().Current() == State::BLOCKED)
      ++_run.Shots;
    else
      ++_run.RefusedShots;
  }

  void watch() {
    if (Gameplay::GameController* gc = _end.Controller()) {
      if (gc->MaxNumber() > _lastMax) ++_run.Milestones;
      _lastMax = gc->MaxNumber();
    }
    int ruby = G::ProfileService() ? G::ProfileService()->Ruby() : 0;
    if (ruby > _lastRuby) _run.Rubies += ruby - _lastRuby;
    _lastRuby = ruby;
  }

  RunRecord finish(const char* end) {
    Gameplay::GameController* gc = _end.Controller();
    _run.End = end;
    _run.Score = gc && gc->Score ? gc->Score->Current() : 0;
    if (gc) _run.HighestTile = std::max(_run.HighestTile, CopyBoard(*gc->Grid).Highest());
    _run.Offers = _end.Offers();
    _run.OffersTaken = _end.OffersTaken();
    // To the millisecond: the clock's sum carries rounding from earlier runs.
    _run.GameSeconds = std::round((_app.World().Time().Time() - _startTime) * 1000) / 1000;
    _run.Frames = _app.FramesSinceStart() - _startFrame;
    _run.PeakRssKb = PeakRssKb();
    return _run;
  }

  GameApp& _app;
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
  int _firstRun = 0;
  SessionRecorder* _recorder;
  double _lastProgress = 0;
};

// Writes the replay of the game's session, runs `first` to `last`, into the plan's folder.
Engine::Status KeepReplay(const SessionPlan& plan, const SessionRecorder& recorder, int first, int last) {
  const std::filesystem::path path =
      plan.ReplayDir / ("runs-" + std::to_string(first) + "-" + std::to_string(last) + ".replay");
  if (const Engine::Status written = WriteReplayFile(path.string(), recorder.MakeReplay()); !written)
    return Engine::Status::Failure("The replay of runs " + std::to_string(first) + " to " + std::to_string(last) +
                                   " was not written: " + written.Error());
  return Engine::Done{};
}
}  // namespace

Engine::Status PlaySession(const SessionPlan& plan, const std::function<void(const RunRecord&)>& done) {
  std::unique_ptr<Bot> bot = MakeBot(plan.Bot);
  if (!bot) return Engine::Status::Failure("There is no bot named \"" + plan.Bot + "\" (greedy or random).");
  GameOptions options;
  options.DataDir = plan.DataDir;
  options.AssetDir = plan.AssetDir.empty() ? Vesk::DefaultAssetDir() : plan.AssetDir;
  options.DrawFrames = plan.DrawFrames;
  options.Screen = plan.Screen;
  // Paying in rubies needs an offer with no video ready: the stand-in then
  // finds no ad, unless told otherwise.
  options.AdsOption = plan.Offer == OfferAnswer::Rubies && plan.Ads.empty() ? "fill=0" : plan.Ads;
  // The stand-ins' warnings (an ad that found no fill) would only bury the progress lines.
  Engine::Log::SetEchoLevel(Engine::LogLevel::Error);
  std::unique_ptr<GameApp> app;
  std::unique_ptr<SessionRecorder> recorder;
  std::unique_ptr<RunPlayer> player;
  int appFirstRun = plan.FirstRun;
  // The game's session ends: its replay is kept, and the recorder goes before the game.
  auto endGame = [&](int lastRun) {
    player.reset();
    Engine::Status kept = recorder ? KeepReplay(plan, *recorder, appFirstRun, lastRun) : Engine::Done{};
    recorder.reset();
    app.reset();
    return kept;
  };
  for (int i = 0; i < plan.Runs; ++i) {
    const int run = plan.FirstRun + i;
    if (!app) {
      // The game starts with the seed of its first run; one that hung is
      // started again for the next, as a player would restart it.
      options.Seed = RunSeed(plan.Seed, run);
      Engine::Result<std::unique_ptr<GameApp>> started = GameApp::Start(options);
      if (!started) return Engine::Status::Failure(started.Error());
      app = started.Take();
      appFirstRun = run;
      if (!plan.ReplayDir.empty()) recorder = std::make_unique<SessionRecorder>(*app, options.AdsOption);
      player = std::make_unique<RunPlayer>(*app, *bot, plan, run, recorder.get());
    }
    if (Engine::Status started = player->Start(run); !started) return started;
    RunRecord record = player->Play();
    if (record.End == "stuck") {
      if (Engine::Status ended = endGame(run); !ended) return ended;
    }
    done(record);
  }
  if (!app) return Engine::Done{};
  return endGame(plan.FirstRun + plan.Runs - 1);
}

}  // namespace App

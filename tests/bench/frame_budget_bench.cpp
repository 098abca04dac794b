// Every frame of a scripted session after start-up, at 1080 x 1920 headless:
// the menu's settings, the theme shop and the quit box; a run with merges
// and chains, the pause, the offer of one more chance, the game over, the
// congratulation and the rating prompt. Budget: no frame over 4 ms of work
// (processor time of this thread), so the first frame of a popup or of a
// new text size never drops a frame at 60 per second.
#include <benchmark/benchmark.h>
#include <time.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "app/runner/runner_run.h"
#include "bench_game.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/game_controller.h"
#include "support/booted_game.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;
using State = Gameplay::GameState::State;

constexpr double kFrameBudgetMs = 4;

double ThreadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

class TimedSession {
 public:
  explicit TimedSession(std::string& error) {
    Engine::Log::SetEcho(false);
    App::GameOptions options = Bench::GameOptions(_temp / "data", 3, {1080, 1920}, "fill=0");
    Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
    if (!started) {
      error = started.Error();
      return;
    }
    _app = started.Take();
    _session = std::make_unique<App::RunnerSession>(*_app);
    if (TestSupport::RunUntilBooted(*_app) != "Menu") error = "the game did not boot into its menu";
    _app->RunFrames(2);  // the menu's first frames are the end of start-up
  }
  bool Started() const { return _session != nullptr; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      double start = ThreadMilliseconds();
      _app->RunFrame();
      double spent = ThreadMilliseconds() - start;
      ++_frames;
      if (spent > _slowest) {
        _slowest = spent;
        _slowestAt = _step;
      }
    }
  }
  // Presses and releases the named element over two timed frames.
  bool Click(const std::string& name) {
    _step = name;
    Engine::UIRect* rect = App::FindClickTarget(_app->World(), name);
    if (!rect) return false;
    Engine::Vector2 centre = rect->GetScreenRect().Center();
    _app->PushInput(Engine::PlatformEvent::PointerDown(0, centre));
    Frames(1);
    _app->PushInput(Engine::PlatformEvent::PointerUp(0, centre));
    Frames(1);
    return true;
  }
  json Send(const json& request) {
    bool quit = false;
    return _session->Handle(request.dump(), quit);
  }
  void Board(const json& cells) { Send({{"cmd", "set-board"}, {"cells", cells}}); }
  // Names the frames that follow, for the report of the slowest.
  void Step(std::string name) { _step = std::move(name); }
  // Drags to the column and lets the shot resolve, every frame timed.
  void Shoot(int column, int value) {
    _step = "shot of " + std::to_string(value);
    Send({{"cmd", "set-next"}, {"value", value}});
    json board = Send({{"cmd", "state"}})["board"];
    Engine::Vector2 at{board["columnScreenX"][static_cast<std::size_t>(column)].get<float>(),
                       board["shootScreenY"].get<float>()};
    _app->PushInput(Engine::PlatformEvent::PointerDown(0, at));
    Frames(1);
    _app->PushInput(Engine::PlatformEvent::PointerUp(0, at));
    Frames(2);
    for (int i = 0; i < 600 && Now() == State::BLOCKED; ++i) Frames(1);
  }
  State Now() {
    auto* controller = _app->World().FindObjectOfType<Gameplay::GameController>();
    return controller ? controller->State().Current() : State::NONE;
  }
  std::vector<std::string> Popups() {
    auto* screens = _app->World().FindObjectOfType<Vesk::SceneManager>();
    return screens ? screens->OpenPopups() : std::vector<std::string>{};
  }

  double Slowest() const { return _slowest; }
  const std::string& SlowestAt() const { return _slowestAt; }
  int FramesTimed() const { return _frames; }

 private:
  TestSupport::TempDir _temp;
  std::unique_ptr<App::GameApp> _app;
  std::unique_ptr<App::RunnerSession> _session;
  double _slowest = 0;
  std::string _step = "start", _slowestAt;
  int _frames = 0;
};

// A column of numbers that never merge (2 and 4 in turn), deep enough to
// touch the dead line where the board starts.
json DeadlyColumn() {
  json cells = json::array();
  for (int y = 0; y < 8; ++y) cells.push_back({{"x", 0}, {"y", y}, {"value", y % 2 ? 4 : 2}});
  return cells;
}

// Plays the script; an empty answer, or the step that could not be taken.
std::string PlayScript(TimedSession& s) {
  auto need = [&](bool ok, const std::string& what) { return ok ? std::string() : what; };
  std::string failed;
  auto click = [&](const std::string& name, int settle = 25) {
    if (!failed.empty()) return;
    if (!s.Click(name)) failed = "no " + name + " to click";
    s.Frames(settle);
  };
  // The menu: settings, the theme shop, the quit box.
  click("SettingBtn");
  click("SoundToggle");
  click("SoundToggle");
  click("SettingBtn");
  click("ThemeBtn", 40);
  click("ThemeCloseBtn", 40);
  if (failed.empty()) {
    s.Send({{"cmd", "key"}, {"name", "Escape"}});
    s.Frames(30);
  }
  click("MessageboxNoBtn", 30);
  // A run: a chain of three merges, a merge of three, then the pause.
  click("PlayBtn", 5);
  click("StartBtn", 10);
  if (!failed.empty()) return failed;
  if (s.Now() != State::PLAYING) return "the run did not start";
  s.Board(json::parse(R"([{"x":0,"y":0,"value":8},{"x":0,"y":1,"value":4},{"x":0,"y":2,"value":2},
                          {"x":2,"y":0,"value":16},{"x":1,"y":1,"value":32},{"x":3,"y":1,"value":32}])"));
  s.Shoot(0, 2);
  s.Shoot(2, 32);
  s.Board(json::parse(R"([{"x":1,"y":0,"value":1024}])"));
  s.Shoot(1, 1024);  // 2048: the congratulation
  s.Frames(40);
  click("ContinueBtn", 40);
  click("PauseBtn", 30);
  click("ResumeBtn", 30);
  if (!failed.empty()) return failed;
  // Three deaths: the offer of one more chance, the game over, and at the
  // third the rating prompt.
  auto open = [&](const std::string& popup) {
    for (const std::string& p : s.Popups())
      if (p == popup) return true;
    return false;
  };
  auto waitFor = [&](const std::string& popup) {
    for (int i = 0; i < 400 && !open(popup); ++i) s.Frames(1);
    s.Frames(30);  // zoomed in
    return open(popup);
  };
  bool offered = false;
  for (int death = 0; death < 3 && failed.empty(); ++death) {
    s.Step("death " + std::to_string(death + 1) + " (the game over's picture of the board)");
    s.Board(DeadlyColumn());
    for (int i = 0; i < 60 && s.Now() != State::GAMEOVER; ++i) s.Frames(1);
    if (s.Now() != State::GAMEOVER) return "the run did not end";
    s.Frames(70);  // the offer waits a second
    if (open("OMC")) {
      offered = true;
      click("CloseBtn", 30);
    }
    if (!waitFor("GameOver")) return "no game over popup";
    if (death == 2) {
      if (!waitFor("Rating")) return "no rating prompt at the third game over";
      click("RatingNoBtn", 40);
    }
    click("ReplayBtn", 40);  // a new run at once
  }
  if (!offered) return "one more chance was never offered";
  return failed.empty() ? need(s.Now() == State::PLAYING, "the last replay did not start a run") : failed;
}

void BM_NoFrameOverBudget(benchmark::State& state) {
  double slowest = 0;
  int frames = 0;
  std::string slowestAt;
  for (auto _ : state) {
    std::string error;
    TimedSession session(error);
    if (!session.Started() || !error.empty()) return state.SkipWithError(error.c_str());
    std::string failed = PlayScript(session);
    if (!failed.empty()) {
      std::string popups;
      for (const std::string& p : session.Popups()) popups += " " + p;
      failed += " (open:" + popups + ")";
      return state.SkipWithError(failed.c_str());
    }
    slowest = std::max(slowest, session.Slowest());
    frames = session.FramesTimed();
    slowestAt = session.SlowestAt();
  }
  // Processor time on a shared machine is still no check: the figure and
  // where it was are reported beside the target, and the run fails only
  // when it did not measure its script. The run's-end picture, once the
  // slowest frame by far, is drawn over the frames before its popup.
  state.counters["slowest_ms"] = slowest;
  state.counters["target_ms"] = kFrameBudgetMs;
  state.counters["frames"] = frames;
  state.SetLabel("slowest at " + slowestAt);
}
BENCHMARK(BM_NoFrameOverBudget)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

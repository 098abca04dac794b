// The golden replay: one scripted run (a fixed seed and a fixed script of a
// few hundred frames: shots, drags, merges, a chain and a descent onto the dead
// line that keeps the trigger busy) ends in a state whose hash is checked in.
// The same script must give the same hash run twice in one process and after
// unrelated objects have come and gone, as it would in a fresh process.
//
// A deliberate change to the game's rules or timings changes the hash. To get
// the new value, run
//   UPSHOT_PRINT_GOLDEN=1 build/ci/tests/e2e_tests --gtest_filter='GoldenReplay.*'
// which prints it, and paste it into kGoldenHash after checking that the run
// still does what the checks below ask of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/gameplay/grid.h"
#include "game/utils/xrandom.h"
#include "support/booted_game.h"
#include "support/scene_hash.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;

constexpr uint64_t kSeed = 20240611;
constexpr uint64_t kGoldenHash = 0x1084f7abc747a310;

using TestSupport::StateHash;

struct ReplayResult {
  uint64_t hash = 0;
  int score = 0;
  int merges = 0;
  int deadReports = 0;
  uint64_t frames = 0;
  json finalState;
};

class Script {
 public:
  explicit Script(App::GameApp& app) : _app(app), _session(app) {}

  json Send(const json& request) {
    bool quit = false;
    json answer = _session.Handle(request.dump(), quit);
    EXPECT_TRUE(answer["ok"]) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  void Frames(int n) { Send({{"cmd", "frames"}, {"n", n}}); }
  void Pointer(const char* kind, double x, double y) { Send({{"cmd", kind}, {"x", x}, {"y", y}}); }
  // Aim at one column, drag to another and shoot there.
  void Shot(int from, int to, int settle) {
    Pointer("press", _columns[from], _shootY);
    Frames(1);
    if (from != to) {
      Pointer("move", (_columns[from] + _columns[to]) / 2, _shootY);
      Frames(2);
      Pointer("move", _columns[to], _shootY);
      Frames(1);
    }
    Pointer("release", _columns[to], _shootY);
    Frames(settle);
  }
  void ShotOf(int value, int column, int settle) {
    Send({{"cmd", "set-next"}, {"value", value}});
    Shot(column, column, settle);
  }
  void Board(const json& cells, double rootLocalY) {
    Send({{"cmd", "set-board"}, {"cells", cells}, {"rootLocalY", rootLocalY}});
  }

  ReplayResult Play() {
    int merges = 0;
    // Boot into the menu (a new player), and from there into a run.
    EXPECT_TRUE(TestSupport::RunUntilScene(_app, "Menu"));
    Send({{"cmd", "click"}, {"name", "PlayBtn"}});
    Frames(1);
    Send({{"cmd", "click"}, {"name", "StartBtn"}});
    json start = Send({{"cmd", "state"}});
    const json& board = start["board"];
    for (const json& x : board["columnScreenX"]) _columns.push_back(x);
    _shootY = board["shootScreenY"];
    Gameplay::Grid* grid = _app.World().FindObjectOfType<Gameplay::Grid>();
    EXPECT_NE(grid, nullptr);
    if (grid) grid->OnNumberMerged.Add([&](const std::vector<Engine::Vector2Int>&, Engine::Vector2Int) { ++merges; });
    const double rootY = board["rootLocalY"];

    // Free play with the game's own numbers, aimed by dragging, most of them
    // into one column so that equal numbers meet.
    for (int i = 0; i < 10; ++i) Shot(i % 4 == 3 ? 4 : 1, i % 4 == 3 ? 3 : 2, 24);
    // A pair, then three equal numbers meeting at once.
    Board(json::parse(R"([{"x":0,"y":0,"value":2},{"x":2,"y":0,"value":8},{"x":4,"y":0,"value":8}])"), rootY);
    ShotOf(2, 0, 60);
    ShotOf(8, 3, 60);
    // A chain: each merge leaves the grown number beside the next equal one.
    Board(json::parse(R"([{"x":1,"y":0,"value":4},{"x":0,"y":0,"value":8},{"x":2,"y":0,"value":16},
                          {"x":3,"y":0,"value":64},{"x":3,"y":1,"value":2}])"),
          rootY);
    ShotOf(4, 1, 120);
    // A press and a release inside one frame, over a column.
    Pointer("press", _columns[2], _shootY);
    Pointer("release", _columns[2], _shootY);
    Frames(40);
    // The descent: a full board low down, so many numbers cross the dead zone.
    json full = json::array();
    int rows = board["rows"];
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < 5; ++x) full.push_back({{"x", x}, {"y", y}, {"value", 2 << ((x + 2 * y) % 6)}});
    Board(full, rootY - 1.5);
    Frames(60);

    ReplayResult r;
    r.finalState = Send({{"cmd", "state"}});
    r.score = r.finalState["score"];
    r.deadReports = r.finalState["deadZoneReports"];
    r.merges = merges;
    r.frames = _app.World().Time().FrameCount();
    StateHash h;
    h.Text(r.finalState.dump());
    for (Engine::GameObject* root : _app.World().GetRootGameObjects()) h.Object(*root);
    r.hash = h.Value();
    return r;
  }

 private:
  App::GameApp& _app;
  App::RunnerSession _session;
  std::vector<double> _columns;
  double _shootY = 0;
};

ReplayResult Replay() {
  TestSupport::TempDir data;
  App::GameOptions options;
  options.Seed = kSeed;
  options.DataDir = data.Path();
  options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
  Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
  EXPECT_TRUE(started.Ok()) << started.Error();
  std::unique_ptr<App::GameApp> app = started ? started.Take() : nullptr;
  if (!app) return {};
  return Script(*app).Play();
}

// Objects, components, log lines, resource names and random numbers that have
// nothing to do with the run, left behind in the process.
void Churn() {
  {
    Engine::World scratch;
    std::vector<Engine::GameObject*> made;
    for (int i = 0; i < 3000; ++i) {
      Engine::GameObject* parent = made.empty() || i % 3 == 0 ? nullptr : made[static_cast<size_t>(i) / 2];
      made.push_back(scratch.CreateObject("Churn" + std::to_string(i), parent));
    }
    for (size_t i = 0; i < made.size(); i += 7)
      if (!made[i]->Parent()) scratch.Destroy(made[i]);
    for (int i = 0; i < 5; ++i) scratch.Frame(1.0 / 60.0);
  }
  for (int i = 0; i < 100; ++i) Engine::Log::Info("churn " + std::to_string(i));
  Engine::Resources::Register("Churn", [](Engine::World&) -> Engine::Object* { return nullptr; });
  for (int i = 0; i < 1000; ++i) Utils::XRandom::NextUInt();
}

std::string Hex(uint64_t v) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

TEST(GoldenReplay, TheScriptedRunEndsInTheCheckedInState) {
  ReplayResult r = Replay();
  EXPECT_GT(r.score, 0);
  EXPECT_GE(r.merges, 5) << "the script is there to exercise merges";
  EXPECT_GT(r.deadReports, 0) << "the descent reaches the dead line";
  EXPECT_GE(r.frames, 400u);
  if (const char* print = std::getenv("UPSHOT_PRINT_GOLDEN"); print && *print) {
    std::cout << "golden replay: hash " << Hex(r.hash) << ", score " << r.score << ", merges " << r.merges
              << ", dead-zone reports " << r.deadReports << ", frames " << r.frames << "\n"
              << r.finalState.dump() << "\n";
  }
  EXPECT_EQ(Hex(r.hash), Hex(kGoldenHash)) << "see the top of this file to regenerate after a deliberate change";
}

TEST(GoldenReplay, ReplaysInOneProcessAndAfterUnrelatedChurnAreTheSameRun) {
  ReplayResult first = Replay();
  ReplayResult second = Replay();
  Churn();
  ReplayResult afterChurn = Replay();
  EXPECT_EQ(first.finalState, second.finalState);
  EXPECT_EQ(Hex(first.hash), Hex(second.hash));
  EXPECT_EQ(first.finalState, afterChurn.finalState);
  EXPECT_EQ(Hex(first.hash), Hex(afterChurn.hash));
}

}  // namespace

// The game's side against the real server on a loopback port: the player is made once,
// a finished run arrives and shows on the board, a run survives the server going away
// in the middle of its request and arrives exactly once when it is back, runs wait
// offline across a restart of the game, and a refused run is kept aside.
#include <gtest/gtest.h>

#include <thread>

#include "engine/backend/reachability.h"
#include "engine/files/whole_file.h"
#include "recorded_runs.h"
#include "running_server.h"
#include "stand_ins/online/run_outbox.h"
#include "stand_ins/online/score_server_client.h"
#include "stand_ins/online/worker_http_client.h"
#include "support/process.h"

namespace {

using ServerTests::RunningServer;

// The game's client over a data folder of its own, started again at will.
struct Game {
  TestSupport::TempDir data;
  Engine::SwitchedReachability net;
  std::unique_ptr<Sdk::ScoreServerClient> client;

  Game() { net.SetReachable(true); }
  // waitInTick: each answer in the tick after its request, as in a headless run.
  void Start(int port, bool waitInTick = true) {
    client.reset();
    const std::string server = "http://127.0.0.1:" + std::to_string(port);
    client = std::make_unique<Sdk::ScoreServerClient>(Sdk::ScoreServerOptions{server, "", data / "online", 3},
                                                      std::make_unique<Sdk::WorkerHttpClient>(server, 30, waitInTick));
    client->UseReachability(&net);
  }
  // Ticks (a second of the client's time each, a little real time) until done says so.
  bool TickUntil(const std::function<bool()>& done, int ticks = 3000) {
    for (int i = 0; i < ticks; ++i) {
      if (done()) return true;
      client->Tick(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  bool OutboxEmpty() { return client->Outbox().Waiting().empty(); }
};

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The player's runs as the server counts them.
int RunsOf(const RunningServer& server, const std::string& token) {
  auto http = server.Client();
  const ServerTests::Answer me = ServerTests::Read(http->Get("/v1/players/me", ServerTests::Bearer(token)));
  EXPECT_EQ(me.status, 200) << me.raw;
  return me.body.is_object() ? me.body.value("runs", -1) : -1;
}

TEST(GameClient, MakesThePlayerOnceSendsARunAndShowsItOnTheBoard) {
  TestSupport::TempDir scratch;
  RunningServer server((scratch / "scores.sqlite").string());
  Game game;
  game.Start(server.Port());
  ASSERT_TRUE(game.client->QueueRun(ServerTests::Bytes(ServerTests::RecordRun(11))).Ok());
  ASSERT_TRUE(game.TickUntil([&] { return game.OutboxEmpty(); })) << server.Log();
  ASSERT_TRUE(game.client->Account());
  EXPECT_EQ(RunsOf(server, game.client->Account()->Token), 1);

  game.client->RefreshBoards();
  ASSERT_TRUE(game.TickUntil([&] { return game.client->AllTime().Status == Sdk::OnlineBoard::State::Ready; }));
  const Sdk::OnlineBoard& board = game.client->AllTime();
  ASSERT_EQ(board.Top.size(), 1u);
  EXPECT_EQ(board.Top[0].Name, game.client->Account()->Name);
  EXPECT_TRUE(board.Top[0].IsPlayer);
  ASSERT_TRUE(board.You);
  EXPECT_EQ(board.You->Rank, 1);

  // The game started again signs in as the same player.
  game.Start(server.Port());
  game.client->RefreshBoards();
  ASSERT_TRUE(game.TickUntil([&] { return game.client->AllTime().Status == Sdk::OnlineBoard::State::Ready; }));
  game.TickUntil([] { return false; }, 20);
  EXPECT_EQ(Count(server.Log(), "POST /v1/players "), 1);
  EXPECT_TRUE(game.client->AllTime().You);
}

TEST(GameClient, ARunSentAsTheServerGoesAwayArrivesOnceWhenItIsBack) {
  TestSupport::TempDir scratch;
  const std::string db = (scratch / "scores.sqlite").string();
  auto server = std::make_unique<RunningServer>(db);
  const int port = server->Port();
  Game game;
  game.Start(port, /*waitInTick=*/false);
  ASSERT_TRUE(game.TickUntil([&] { return game.client->Account().has_value(); }));
  const std::string token = game.client->Account()->Token;
  ASSERT_TRUE(game.client->QueueRun(ServerTests::Bytes(ServerTests::RecordRun(12))).Ok());
  game.client->Tick(0);  // the run's request is out: the server is killed under it
  server.reset();
  ASSERT_TRUE(game.TickUntil([&] { return game.client->Failures() > 0; }));
  EXPECT_FALSE(game.OutboxEmpty());

  server =
      std::make_unique<RunningServer>(db, std::vector<std::string>{"--listen", "127.0.0.1:" + std::to_string(port)});
  ASSERT_EQ(server->Port(), port);
  ASSERT_TRUE(game.TickUntil([&] { return game.OutboxEmpty(); })) << server->Log();
  EXPECT_EQ(RunsOf(*server, token), 1);
  game.TickUntil([] { return false; }, 30);
  EXPECT_EQ(Count(server->Log(), "POST /v1/runs "), 1) << server->Log();
}

TEST(GameClient, OfflineRunsWaitAcrossARestartOfTheGame) {
  TestSupport::TempDir scratch;
  RunningServer server((scratch / "scores.sqlite").string());
  Game game;
  game.net.SetReachable(false);
  game.Start(server.Port());
  ASSERT_TRUE(game.client->QueueRun(ServerTests::Bytes(ServerTests::RecordRun(13))).Ok());
  game.TickUntil([] { return false; }, 60);
  game.Start(server.Port());
  game.TickUntil([] { return false; }, 60);
  EXPECT_EQ(Count(server.Log(), "POST /v1/"), 0) << server.Log();
  EXPECT_EQ(game.client->Outbox().Waiting().size(), 1u);

  game.net.SetReachable(true);
  ASSERT_TRUE(game.TickUntil([&] { return game.OutboxEmpty(); })) << server.Log();
  EXPECT_EQ(RunsOf(server, game.client->Account()->Token), 1);
}

TEST(GameClient, ARefusedRunIsKeptAsideWithTheServersSentenceAndNotSentAgain) {
  TestSupport::TempDir scratch;
  RunningServer server((scratch / "scores.sqlite").string());
  Game game;
  game.Start(server.Port());
  const std::string whole = ServerTests::Bytes(ServerTests::RecordRun(14));
  const std::string cut = whole.substr(0, whole.size() / 2);
  ASSERT_TRUE(game.client->QueueRun(cut).Ok());
  ASSERT_TRUE(game.TickUntil([&] { return game.OutboxEmpty(); })) << server.Log();
  ASSERT_EQ(game.client->Outbox().SetAsideRuns(), std::vector<std::string>{Sdk::RunId(cut)});
  const std::string reason = Engine::ReadWholeFile(game.client->Outbox().AsideReasonFile(Sdk::RunId(cut))).value_or("");
  EXPECT_NE(reason.find("(status 422)"), std::string::npos) << reason;
  game.TickUntil([] { return false; }, 600);
  EXPECT_EQ(Count(server.Log(), "POST /v1/runs "), 1);
}

// The game itself: a headless run to its end with --games-server, online from the start.
TEST(GameClient, TheGameSendsItsFinishedRun) {
  TestSupport::TempDir scratch, data;
  RunningServer server((scratch / "scores.sqlite").string());
  const std::string script = nlohmann::json{{"cmd", "network"}, {"reachable", true}}.dump() + "\n" +
                             ServerTests::RunScript(40, 0) + R"({"cmd":"frames","n":120})" + "\n";
  const TestSupport::ProcessRun run = TestSupport::RunProcess(
      std::string(UPSHOT_BINARY) + " --headless --seed 15 --data-dir " + TestSupport::ShellQuote(data.Path().string()) +
          " --games-server http://127.0.0.1:" + std::to_string(server.Port()),
      script);
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string log = server.LogOnceItHas("POST /v1/runs 201");
  EXPECT_EQ(Count(log, "POST /v1/runs 201"), 1) << log;
  EXPECT_EQ(Count(log, "POST /v1/players 201"), 1) << log;
  EXPECT_TRUE(Sdk::RunOutbox(data / "online").Waiting().empty());
}

}  // namespace

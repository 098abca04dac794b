// The score server as a player's game meets it: a server process on a
// loopback port over SQLite and over PostgreSQL, real runs recorded by the
// game, and the ways a run can be forged, every one refused.
#include "server/score_api.h"

#include <gtest/gtest.h>

#include <ctime>
#include <future>
#include <map>

#include "fake_game.h"
#include "game/replay/daily_seed.h"
#include "recorded_runs.h"
#include "running_server.h"
#include "scratch_postgres.h"

namespace {

using namespace ServerTests;
using nlohmann::json;

// Recorded once for the whole program: each recording plays a whole run.
const std::vector<Replay::ReplayFile>& Runs() {
  // A function-local static is built on the first call and shared by later ones, so a test that
  // needs no recorded run doesn't pay for the playing.
  static const std::vector<Replay::ReplayFile> runs = [] {
    std::vector<Replay::ReplayFile> made;
    // Seeds 11 to 14 give four runs, so the tests may use indexes 0 to 3: Runs()[0] is seed 11 and
    // Runs()[3] is seed 14. A test that needs a fifth run must raise the bound here.
    for (uint64_t seed = 11; seed < 15; ++seed) made.push_back(RecordRun(seed, static_cast<int>(seed)));
    return made;
  }();
  return runs;
}

// Today's challenge, played and marked as such.
const Replay::ReplayFile& DailyRun() {
  // The day is fixed when the run is first recorded. Tests take it from `challengeDay` instead of
  // asking the clock again, so day and seed stay a pair.
  static const Replay::ReplayFile run = [] {
    const std::string today = Replay::UtcDay(std::time(nullptr));
    // The seed comes from the same day string that is stored below. The server compares the two
    // and refuses a daily run whose seed belongs to something else.
    Replay::ReplayFile r = RecordRun(Replay::DailySeed(*Replay::ParseDay(today)), 4);
    r.challengeDay = today;
    return r;
  }();
  return run;
}

// The runs the game kept in `dataDir`, the oldest first.
std::vector<Replay::ReplayFile> KeptRuns(const std::filesystem::path& dataDir) {
  std::vector<Replay::ReplayFile> runs;
  // Numbering starts at 1 and the loop ends at the first number with no file, so a gap would hide
  // the runs after it. Counting upwards is also what gives the order.
  for (int n = 1; std::filesystem::exists(dataDir / "replays" / ("run-" + std::to_string(n) + ".replay")); ++n) {
    const std::string bytes = TestSupport::ReadText(dataDir / "replays" / ("run-" + std::to_string(n) + ".replay"));
    // The decoder is given a pointer and a length into `bytes`, so that string has to stay alive
    // and unchanged during the call.
    Engine::Result<Replay::ReplayFile> run =
        Replay::DecodeReplay({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    // A file that does not decode fails the test and is left out, so the result can be shorter
    // than the number of files. Callers check the size before they index it.
    EXPECT_TRUE(run.Ok()) << run.Error();
    if (run.Ok()) runs.push_back(run.Take());
  }
  return runs;
}

// Runs as the game keeps them, each a replay of its own: two of one session
// (the second begun by REPLAY on the game-over popup), and today's challenge
// begun by DAILY.
struct KeptRunsOfTheGame {
  Replay::ReplayFile first, second, daily;
};
const KeptRunsOfTheGame& GameKeptRuns() {
  // Two game sessions are played here, one for the pair of runs and one for the daily, and their
  // result is kept for both database variants of the test.
  static const KeptRunsOfTheGame kept = [] {
    // The game reads its script as one JSON request per line, so each request ends with a newline
    // and scripts can be joined by plain concatenation.
    auto line = [](const json& request) { return request.dump() + "\n"; };
    // Past the one more chance's offer to the game-over popup.
    const std::string toTheEnd = line({{"cmd", "frames"}, {"n", 150}}) +
                                 line({{"cmd", "click"}, {"name", "CloseBtn"}}) + line({{"cmd", "frames"}, {"n", 150}});
    KeptRunsOfTheGame runs;
    // The folder only has to last until KeptRuns has decoded its files into memory; the runs
    // returned hold no path into it.
    TestSupport::TempDir data;
    RecordSession(31,
                  RunScript(40, 0) + toTheEnd + line({{"cmd", "click"}, {"name", "GameOver/ReplayBtn"}}) +
                      line({{"cmd", "frames"}, {"n", 60}}) + ShotsScript(40, 0) + toTheEnd,
                  data.Path());
    std::vector<Replay::ReplayFile> session = KeptRuns(data.Path());
    // One session must leave two files, because REPLAY starts a run of its own. EXPECT is used
    // since ASSERT cannot return from a lambda that yields a value; the check below then keeps a
    // wrong count from indexing past the end.
    EXPECT_EQ(session.size(), 2u);
    if (session.size() == 2) {
      runs.first = session[0];
      runs.second = session[1];
    }
    // A second folder keeps this session's numbering apart: its only run is run-1 again, and the
    // two runs of the first session are not counted with it.
    TestSupport::TempDir dailyData;
    const std::string today = Replay::UtcDay(std::time(nullptr));
    const std::string dailyScript = line({{"cmd", "frames"}, {"n", 10}}) +
                                    line({{"cmd", "click"}, {"name", "DailyBtn"}}) +
                                    line({{"cmd", "frames"}, {"n", 5}}) +
                                    line({{"cmd", "click"}, {"name", "StartBtn"}}) + ShotsScript(40, 0) + toTheEnd;
    // The game is told the date instead of reading it, so the challenge it offers is that of the
    // `today` computed above.
    RecordSession(32, dailyScript, dailyData.Path(), "--date " + today);
    std::vector<Replay::ReplayFile> daily = KeptRuns(dailyData.Path());
    EXPECT_EQ(daily.size(), 1u);
    if (!daily.empty()) runs.daily = daily[0];
    return runs;
  }();
  return kept;
}

// One cluster serves the whole program, since initdb and the server start are slow. It is created
// when a PostgreSQL test first asks for it and stopped by the static's destructor at exit; tests
// are kept apart by a database each.
ScratchPostgres& Postgres() {
  static ScratchPostgres cluster;
  return cluster;
}

// The parameter is the database kind, "sqlite" or "postgresql". Each test gets an empty database
// of that kind, so ranks and player counts can be checked as exact numbers.
class ScoreServer : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // Without a usable cluster the PostgreSQL variants are skipped and not failed. GTEST_SKIP
    // returns from SetUp and the test body is not run, so nothing sees the empty `_db`.
    if (GetParam() == "postgresql") {
      if (!Postgres().Running()) {
        std::cerr << "\n*** WARNING: the score server's PostgreSQL tests did NOT run: " << Postgres().Missing()
                  << " ***\n\n";
        GTEST_SKIP() << "PostgreSQL unavailable: " << Postgres().Missing();
      }
      _db = Postgres().NewDatabase();
    } else {
      _db = (_scratch / "scores.sqlite").string();
    }
  }
  // Every call starts another server process on the same `_db`, which is how a test gets two
  // servers over one database.
  std::unique_ptr<RunningServer> Start(std::vector<std::string> extra = {}) {
    auto server = std::make_unique<RunningServer>(_db, std::move(extra));
    // The port stays 0 when the server did not print its address in time, and the log then shows
    // why. This has to be EXPECT, because ASSERT needs a function returning void.
    EXPECT_GT(server->Port(), 0) << server->Log();
    return server;
  }

  // Holds the SQLite file. The servers are locals of the test body, so they are stopped before the
  // fixture and this folder are destroyed.
  TestSupport::TempDir _scratch;
  std::string _db;
};

TEST_P(ScoreServer, AGenuineRunCountsOnceWithTheScoreItsReplayReaches) {
  auto server = Start();
  auto client = server->Client();
  const std::string token = MakePlayer(*client, "Ann");
  ASSERT_EQ(token.size(), 64u);
  const Replay::ReplayFile& run = Runs()[0];
  const Answer first = SubmitRun(*client, token, Bytes(run));
  ASSERT_EQ(first.status, 201) << first.raw;
  EXPECT_EQ(first.body["score"], run.end.score);
  EXPECT_EQ(first.body["boards"][0]["board"], "all-time");
  // Rank 1 is certain only because the database is new and holds no other run.
  EXPECT_EQ(first.body["boards"][0]["rank"], 1);

  // Sent again, as it is or dressed differently (other ad settings, a theme
  // of the start): it is the same run.
  Replay::ReplayFile dressed = run;
  // The bytes now differ from those sent first while the seed, the inputs and the end stay the
  // same. The 409 below therefore shows that a run is recognised by what was played and not by its
  // file.
  dressed.adsOption = "fill=1";
  for (const std::string& again : {Bytes(run), Bytes(dressed)}) {
    const Answer twice = SubmitRun(*client, token, again);
    EXPECT_EQ(twice.status, 409) << twice.raw;
  }
  const Answer me = Read(client->Get("/v1/players/me", Bearer(token)));
  // Three submissions were made and one was accepted, so the count must be 1; a refused repeat
  // must leave the player's figures alone.
  EXPECT_EQ(me.body["runs"], 1);
  EXPECT_EQ(me.body["best"], run.end.score);

  // Its replay comes back as it was sent, for anyone to watch.
  const Answer replay = Read(client->Get("/v1/runs/" + std::to_string(first.body["run"].get<int>()) + "/replay"));
  EXPECT_EQ(replay.status, 200);
  // The replay is binary, so it is compared through `raw`; Read leaves `body` null when the answer
  // does not parse as JSON.
  EXPECT_EQ(replay.raw, Bytes(run));
  EXPECT_EQ(Read(client->Get("/v1/runs/999999/replay")).status, 404);
}

// The runs the game keeps, one replay each, count as they are: the second run
// of a session with its own seed, today's challenge on today's board too.
TEST_P(ScoreServer, RunsAsTheGameKeepsThemCountEachOnItsOwn) {
  const KeptRunsOfTheGame& kept = GameKeptRuns();
  // These three checks make sure the recordings are of the kind the test is about. Without them it
  // could pass on two ordinary runs and a run with no challenge day.
  ASSERT_TRUE(kept.second.startsInRun && kept.second.startsAtOnce);
  ASSERT_NE(kept.first.seed, kept.second.seed);
  ASSERT_FALSE(kept.daily.challengeDay.empty());
  auto server = Start();
  auto client = server->Client();
  const std::string token = MakePlayer(*client, "Kim");
  // Both go out under one token, so a 201 for the second also shows that it was not taken for a
  // repeat of the first.
  for (const Replay::ReplayFile* run : {&kept.first, &kept.second}) {
    EXPECT_EQ(run->end.ending, Replay::Ending::GameOver);
    const Answer a = SubmitRun(*client, token, Bytes(*run));
    ASSERT_EQ(a.status, 201) << a.raw;
    EXPECT_EQ(a.body["score"], run->end.score);
  }
  const Answer daily = SubmitRun(*client, token, Bytes(kept.daily));
  ASSERT_EQ(daily.status, 201) << daily.raw;
  const Answer board = Read(client->Get("/v1/boards/daily/" + kept.daily.challengeDay, Bearer(token)));
  ASSERT_EQ(board.status, 200) << board.raw;
  // The player has three runs stored by now but one place on a board, so the size alone does not
  // tell which run it holds; the score on the next line does.
  ASSERT_EQ(board.body["top"].size(), 1u);
  EXPECT_EQ(board.body["top"][0]["score"], kept.daily.end.score);
  // Another seed under the same inputs is another run, and refused.
  Replay::ReplayFile edited = kept.second;
  // Flipping the lowest bit always gives a different seed, while the inputs and the claimed end
  // stay. The answer is 422 and not 409, because the edited replay is played back and does not
  // match, instead of passing for a known run.
  edited.seed ^= 1;
  EXPECT_EQ(SubmitRun(*client, token, Bytes(edited)).status, 422);
}

// Each forgery starts from a run the server would accept and changes only what its case is about,
// so the sentence in the answer can be tied to one cause.
TEST_P(ScoreServer, ForgedRunsAreRefusedWithOneSentence) {
  auto server = Start();
  auto client = server->Client();
  const std::string token = MakePlayer(*client, "Forger");
  const Replay::ReplayFile& genuine = Runs()[1];

  Replay::ReplayFile higherScore = genuine;
  higherScore.end.score += 5000;
  Replay::ReplayFile moreInput = genuine;
  {
    // The first shots go into the last column instead.
    Engine::InputTape tape;
    // The tape is rebuilt in its own order: the events between frames go in before the frame they
    // precede, then the frame itself. Any other order would change the run in more ways than the
    // one intended.
    Engine::InputTape::Reader reader = genuine.tape.Read();
    Engine::FrameInput input;
    std::vector<Engine::PlatformEvent> between;
    for (std::size_t frame = 0; reader.Next(input, between); ++frame) {
      for (const Engine::PlatformEvent& e : between) tape.AddBetween(e);
      for (Engine::PlatformEvent& e : input.Events) {
        // Both bounds are exclusive, so frames 21 to 79 are edited. Pointer moves keep their
        // place; the other events of those frames are moved to x 972.
        if (frame > 20 && frame < 80 && e.Type != Engine::PlatformEventType::PointerMove) e.Position.x = 972;
      }
      tape.AddFrame(input);
    }
    // Events after the last frame belong to no call of Next, so they have to be copied separately
    // or the new tape would lose them.
    for (const Engine::PlatformEvent& e : reader.Trailing()) tape.AddBetween(e);
    moreInput.tape = tape;
  }
  Replay::ReplayFile otherSeed = genuine;
  otherSeed.seed += 1;
  Replay::ReplayFile otherRules = genuine;
  otherRules.rulesVersion = Replay::kRulesVersion + 1;
  Replay::ReplayFile unfinished = genuine;
  unfinished.end.ending = Replay::Ending::Unfinished;
  Replay::ReplayFile dailyOfAnotherSeed = genuine;
  // Only the day is added; the seed is still 12, the one Runs()[1] was recorded with, so the check
  // of seed against day has to refuse it.
  dailyOfAnotherSeed.challengeDay = DailyRun().challengeDay;
  Replay::ReplayFile dailyTooLate = DailyRun();
  // ParseDay gives a day number, so neighbouring days are plain arithmetic, and FormatDay turns
  // the number back into text.
  const int64_t today = *Replay::ParseDay(DailyRun().challengeDay);
  dailyTooLate.challengeDay = Replay::FormatDay(today - 2);
  // Day and seed move together here and for tomorrow's run, so the seed check is satisfied and the
  // refusal must come from the time window. A run counts on its day and the next, which makes two
  // days back the first that is too late.
  dailyTooLate.seed = Replay::DailySeed(today - 2);
  Replay::ReplayFile dailyOfTomorrow = DailyRun();
  dailyOfTomorrow.challengeDay = Replay::FormatDay(today + 1);
  dailyOfTomorrow.seed = Replay::DailySeed(today + 1);
  const std::string whole = Bytes(genuine);

  // `says` is a part of the expected sentence, not the whole of it, so the wording around it may
  // change.
  struct Case {
    const char* name;
    std::string bytes;
    int status;
    std::string says;
  };
  // The oversized body is 65 << 10 = 66560 bytes, 1024 over the 64 KB (65536) limit, and gets 413
  // where the others get 422. The truncated one loses its last 9 bytes.
  const Case cases[] = {
      {"score edited", Bytes(higherScore), 422, "does not play back to the end it claims"},
      {"inputs edited", Bytes(moreInput), 422, "does not play back to the end it claims"},
      {"another seed", Bytes(otherSeed), 422, "does not play back to the end it claims"},
      {"another rules version", Bytes(otherRules), 422,
       "needs version " + std::to_string(Replay::kRulesVersion + 1) + " of the game's rules"},
      {"truncated", whole.substr(0, whole.size() - 9), 422, "The replay is damaged"},
      {"no replay at all", "{\"score\": 99999}", 422, "This is not a replay of the game."},
      {"oversized", std::string(65 << 10, 'U'), 413, "at most 64 KB"},
      {"unfinished", Bytes(unfinished), 422, "has not ended"},
      {"going on from a saved run", Bytes(RecordContinuedRun(6)), 422, "goes on from a run saved before it"},
      {"a daily run of another seed", Bytes(dailyOfAnotherSeed), 422, "is not the one of the challenge"},
      {"a daily run two days late", Bytes(dailyTooLate), 422, "only during that day and the next"},
      {"a daily run of tomorrow", Bytes(dailyOfTomorrow), 422, "only during that day and the next"},
  };
  for (const Case& c : cases) {
    const Answer a = SubmitRun(*client, token, c.bytes);
    EXPECT_EQ(a.status, c.status) << c.name << ": " << a.raw;
    // This must stop the test when it fails, because `value` on JSON that is not an object throws.
    ASSERT_TRUE(a.body.is_object()) << c.name << ": " << a.raw;
    const std::string error = a.body.value("error", std::string());
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.back(), '.') << c.name;
  }
  // Nothing of them is on the board; the genuine run still counts.
  EXPECT_EQ(Read(client->Get("/v1/boards/all-time")).body["players"], 0);
  // Had a refused forgery been stored as this run, the answer here would be 409.
  EXPECT_EQ(SubmitRun(*client, token, whole).status, 201);
}

TEST_P(ScoreServer, BoardsHoldOneBestPerPlayerRankedWithNeighbours) {
  auto server = Start();
  auto client = server->Client();
  std::map<std::string, std::string> tokens;
  for (const char* name : {"Ann", "Bob", "Cyd"}) tokens[name] = MakePlayer(*client, name);
  // Ann plays twice; the board keeps her better run only.
  const std::vector<std::pair<std::string, const Replay::ReplayFile*>> sent = {
      {"Ann", &Runs()[0]}, {"Ann", &Runs()[1]}, {"Bob", &Runs()[2]}, {"Cyd", &Runs()[3]}, {"Bob", &DailyRun()}};
  // Holds the best score sent by each player, starting from 0, as the figure to compare the board
  // with. Bob's daily run is included, since a daily run counts on the all-time board too.
  std::map<std::string, int64_t> best;
  for (const auto& [name, run] : sent) {
    const Answer a = SubmitRun(*client, tokens[name], Bytes(*run));
    ASSERT_EQ(a.status, 201) << name << ": " << a.raw;
    best[name] = std::max(best[name], run->end.score);
  }
  const Answer board = Read(client->Get("/v1/boards/all-time"));
  ASSERT_EQ(board.status, 200) << board.raw;
  EXPECT_EQ(board.body["players"], 3);
  // Without a token the key is absent. With a token but no run on the board it is present and
  // null, as the daily board shows for Ann below.
  EXPECT_FALSE(board.body.contains("you")) << "no token, no place of one's own";
  ASSERT_EQ(board.body["top"].size(), 3u);
  // Starts at the largest value so that the first entry passes the strict comparison. Equal scores
  // would fail it, so the recorded runs must all differ in score.
  int64_t previous = INT64_MAX;
  for (std::size_t i = 0; i < 3; ++i) {
    const json& entry = board.body["top"][i];
    EXPECT_EQ(entry["rank"], i + 1);
    EXPECT_EQ(entry["score"], best[entry["name"]]) << entry.dump();
    EXPECT_LT(entry["score"].get<int64_t>(), previous) << "the recorded runs score apart";
    previous = entry["score"];
    // Each player sees their own place, among neighbours that include it.
    const Answer mine = Read(client->Get("/v1/boards/all-time", Bearer(tokens[entry["name"]])));
    EXPECT_EQ(mine.body["you"]["rank"], i + 1) << entry["name"];
    EXPECT_EQ(mine.body["you"]["score"], entry["score"]);
    // With three players the window reaches the whole board from any place, so the neighbours are
    // the same list as `top` and index i names the same entry in both.
    EXPECT_EQ(mine.body["neighbours"].size(), 3u);
    EXPECT_EQ(mine.body["neighbours"][i], entry);
  }

  // Today's board: only the run of today's challenge.
  const Answer daily = Read(client->Get("/v1/boards/daily/" + DailyRun().challengeDay, Bearer(tokens["Ann"])));
  ASSERT_EQ(daily.status, 200) << daily.raw;
  ASSERT_EQ(daily.body["top"].size(), 1u);
  EXPECT_EQ(daily.body["top"][0]["name"], "Bob");
  EXPECT_EQ(daily.body["top"][0]["score"], DailyRun().end.score);
  EXPECT_TRUE(daily.body["you"].is_null());
  // February has no 30th, so this is a board that cannot exist, not one that is merely empty.
  EXPECT_EQ(Read(client->Get("/v1/boards/daily/2027-02-30")).status, 404);
}

TEST_P(ScoreServer, NamesAreCheckedAndTokensKeptOnlyAsHashes) {
  auto server = Start();
  auto client = server->Client();
  const std::string token = MakePlayer(*client, "Dee Dee");
  // The first name is well formed and differs from a taken one only in case, hence 409; the rest
  // break a rule of form and get 400. The brace lists become JSON objects because they hold name
  // and value pairs, which is why the array case has to be spelled json::array().
  const struct {
    json body;
    int status;
  } cases[] = {
      {{{"name", "dee dee"}}, 409},  // taken, whatever the case
      {{{"name", "ab"}}, 400},
      {{{"name", "a-name-of-17-char"}}, 400},
      {{{"name", "Robert'); DROP TABLE players;--"}}, 400},
      {{{"name", " Ann"}}, 400},
      {{{"name", "Ann  Lee"}}, 400},
      {{{"name", "Zoë"}}, 400},
      {{{"name", 12}}, 400},
      {json::array(), 400},
  };
  for (const auto& c : cases) {
    const Answer a = Read(client->Post("/v1/players", c.body.dump(), "application/json"));
    EXPECT_EQ(a.status, c.status) << c.body.dump() << ": " << a.raw;
    EXPECT_TRUE(a.body.contains("error")) << a.raw;
  }
  EXPECT_EQ(Read(client->Post("/v1/players", "not json", "application/json")).status, 400);
  EXPECT_EQ(Read(client->Get("/v1/players/me", Bearer(token))).body["name"], "Dee Dee");
  EXPECT_EQ(Read(client->Get("/v1/players/me")).status, 401);
  // The token has the right length but belongs to nobody, so it must be answered just like a
  // missing one.
  EXPECT_EQ(Read(client->Get("/v1/players/me", Bearer(std::string(64, 'a')))).status, 401);
  EXPECT_EQ(Read(client->Get("/v1/nothing/here")).status, 404);
  // Only SQLite keeps its data in a file the test can search; for PostgreSQL `_db` is an address.
  if (GetParam() == "sqlite") {
    const std::string stored = TestSupport::ReadText(_db);
    EXPECT_EQ(stored.find(token), std::string::npos) << "the token itself is never stored";
  }
}

// Several servers over one database, as PostgreSQL lets it grow: a run sent
// to two of them at once counts once, and each sees what the other stored.
TEST_P(ScoreServer, ServersSharingADatabaseCountARunOnce) {
  if (GetParam() != "postgresql") GTEST_SKIP() << "one SQLite file serves one server";
  auto first = Start(), second = Start();
  const std::string token = MakePlayer(*first->Client(), "Twin");
  // The name was registered through the first server in another case, so the second must find it
  // in the shared database to answer 409.
  EXPECT_EQ(Read(second->Client()->Post("/v1/players", json{{"name", "twin"}}.dump(), "application/json")).status, 409);
  const std::string run = Bytes(Runs()[2]);
  // std::launch::async starts a thread at once, so the two submissions can overlap; with the
  // default policy they might run one after the other inside get(). Each thread makes its own
  // client.
  auto viaFirst = std::async(std::launch::async, [&] { return SubmitRun(*first->Client(), token, run); });
  auto viaSecond = std::async(std::launch::async, [&] { return SubmitRun(*second->Client(), token, run); });
  const int a = viaFirst.get().status, b = viaSecond.get().status;
  // Either server may win the race, so both orders are accepted, but two 201s or two 409s are not.
  EXPECT_TRUE((a == 201 && b == 409) || (a == 409 && b == 201)) << a << " and " << b;
  EXPECT_EQ(SubmitRun(*second->Client(), token, Bytes(Runs()[3])).status, 201);
  // Asked of the first server, though the latest run went through the second. The count of 2 is
  // the run both raced for plus that one.
  const Answer me = Read(first->Client()->Get("/v1/players/me", Bearer(token)));
  EXPECT_EQ(me.body["runs"], 2);
  EXPECT_EQ(me.body["best"], std::max(Runs()[2].end.score, Runs()[3].end.score));
}

// The values are compared as text in SetUp, and the lambda also makes them the suffix of each
// test's name. GoogleTest allows only letters, digits and underscores there, so a new value must
// keep to those.
INSTANTIATE_TEST_SUITE_P(Databases, ScoreServer, testing::Values("sqlite", "postgresql"),
                         [](const auto& param) { return param.param; });

// The limits every request meets, on one SQLite server each: busy workers,
// requests past their rate, a worker that breaks. The answer is a status and
// a sentence; the log line says what happened inside.
TEST(ScoreServerLimits, AFullQueueAnswersBusyWithWhenToRetry) {
  TestSupport::TempDir dir;
  // The file must exist before the first worker starts, since the worker's loop runs only while it
  // is there; without it the run would finish at once and the queue would never fill.
  TestSupport::WriteText(dir / "go", "");
  // Each worker says it started, then waits until the test lets it go.
  const std::string waitForGo = "touch " + (dir / "started").string() + "; while [ -e " + (dir / "go").string() +
                                " ]; do sleep 0.02; done; echo '" + kMatchingLine + "'";
  // One worker and one place in the queue hold two runs, so a third sent meanwhile has nowhere to
  // go.
  RunningServer server((dir / "s.sqlite").string(), {"--game", FakeGame(dir, waitForGo).string(), "--workers", "1",
                                                     "--queue", "1", "--threads", "8"});
  auto client = server.Client();
  const std::string token = MakePlayer(*client, "Busy Bee");
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < 3; ++i) runs.push_back(Bytes(Runs()[i]));
  auto send = [&](std::size_t i) {
    // `i` is captured by value because it is gone once `send` returns, while the thread may still
    // need it. The rest is captured by reference and outlives the futures, which are declared
    // later.
    return std::async(std::launch::async, [&, i] { return SubmitRun(*server.Client(), token, runs[i]); });
  };
  std::future<Answer> playing = send(0);
  // Waits up to 1000 times 10 ms, about 10 seconds, for the worker's sign. If the other two were
  // sent sooner, the first run might be the one turned away.
  for (int i = 0; i < 1000 && !std::filesystem::exists(dir / "started"); ++i) usleep(10'000);
  // The one worker is busy: of the next two, one waits in the queue and the other is turned away.
  std::future<Answer> second = send(1), third = send(2);
  std::future<Answer>* refused = nullptr;
  // Which of the two arrives first is not fixed, so both are polled, 5 ms each, for at most 3000
  // rounds or about 30 seconds. While the worker is held, the first one ready must be the refused
  // one.
  for (int i = 0; i < 3000 && !refused; ++i) {
    if (second.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready) refused = &second;
    if (third.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready) refused = &third;
  }
  ASSERT_TRUE(refused) << "neither was answered while the worker was busy";
  // A future gives its result only once, so the answer is kept here and the last line of the test
  // reads only the other future.
  const Answer busy = refused->get();
  // Releases the worker that is waiting, and the queued run's worker later finds no file and goes
  // straight through, so both end in 201. Removing it any earlier could free the queue before the
  // refusal is seen.
  std::filesystem::remove(dir / "go");
  EXPECT_EQ(busy.status, 503) << busy.raw;
  EXPECT_EQ(busy.retryAfter, "5");
  EXPECT_NE(busy.body.value("error", std::string()).find("busy"), std::string::npos) << busy.raw;
  EXPECT_EQ(playing.get().status, 201);
  EXPECT_EQ((refused == &second ? third : second).get().status, 201);
}

TEST(ScoreServerLimits, RequestsPastTheirRateAreRefusedPerAddressAndPerToken) {
  TestSupport::TempDir dir;
  {
    // The block ends this server before the next starts. Five requests use up the allowance, and
    // the sixth is refused although it asks for another path, so the limit counts the address and
    // not the route.
    RunningServer server((dir / "a.sqlite").string(), {"--rate-per-address", "5"});
    auto client = server.Client();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Read(client->Get("/v1/health")).status, 200) << i;
    const Answer refused = Read(client->Get("/v1/boards/all-time"));
    EXPECT_EQ(refused.status, 429);
    EXPECT_FALSE(refused.retryAfter.empty());
  }
  RunningServer server((dir / "t.sqlite").string(), {"--rate-per-token", "3"});
  auto client = server.Client();
  // Creating players sends no token, so neither request spends anything of the allowance of 3 that
  // is tested next.
  const std::string greedy = MakePlayer(*client, "Greedy"), other = MakePlayer(*client, "Other");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(client->Get("/v1/players/me", Bearer(greedy))).status, 200) << i;
  EXPECT_EQ(Read(client->Get("/v1/players/me", Bearer(greedy))).status, 429);
  // Both players come from the same address, so a 200 here shows that the count is kept for each
  // token.
  EXPECT_EQ(Read(client->Get("/v1/players/me", Bearer(other))).status, 200) << "another player is not held back";
}

TEST(ScoreServerLimits, ABrokenWorkerShowsNothingInsideAndEveryRequestIsLogged) {
  TestSupport::TempDir dir;
  RunningServer server((dir / "s.sqlite").string(), {"--game", FakeGame(dir, "kill -SEGV $$").string()});
  auto client = server.Client();
  const std::string token = MakePlayer(*client, "Unlucky");
  const Answer failed = SubmitRun(*client, token, Bytes(Runs()[0]));
  EXPECT_EQ(failed.status, 500);
  // The whole body is compared, so any extra field telling of the signal or the worker would fail
  // the test. The cause belongs in the log, which is checked below.
  EXPECT_EQ(failed.body, json({{"error", "The server could not finish the request; try again later."}}));
  // The crash is the worker's alone: the server process must still answer. This request also
  // leaves the log line that the wait below looks for.
  EXPECT_EQ(Read(client->Get("/v1/health")).status, 200);
  // The line of a request is written once its answer has gone: wait for the last one's.
  const std::string log = server.LogOnceItHas("GET /v1/health");
  EXPECT_NE(log.find("POST /v1/players 201"), std::string::npos) << log;
  EXPECT_NE(log.find("POST /v1/runs 500"), std::string::npos) << log;
  EXPECT_NE(log.find("could not be played back"), std::string::npos) << "the log line tells why: " << log;
  EXPECT_NE(log.find("GET /v1/health 200"), std::string::npos) << log;
}

}  // namespace

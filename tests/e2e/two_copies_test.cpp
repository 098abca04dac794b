// Two copies of the game on one data folder, played at the same time: the one that
// holds the folder keeps its run's best, the other saves none and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;
using namespace std::chrono_literals;

class TwoCopies : public ::testing::Test {
 protected:
  std::unique_ptr<TestSupport::ChildProcess> Start(int copy, int seed) {
    return std::make_unique<TestSupport::ChildProcess>(
        std::vector<std::string>{UPSHOT_BINARY, "--headless", "--seed", std::to_string(seed), "--data-dir",
                                 (temp / "data").string()},
        std::map<std::string, std::string>{}, temp / ("err" + std::to_string(copy)));
  }
  static json Ask(TestSupport::ChildProcess& game, const json& request) {
    EXPECT_TRUE(game.WriteLine(request.dump()));
    const std::optional<std::string> line = game.ReadLine(60s);
    EXPECT_TRUE(line) << request.dump();
    return line ? json::parse(*line) : json{};
  }
  TestSupport::TempDir temp;
};

TEST_F(TwoCopies, NoReportedBestIsLostWhenBothPlayAtOnce) {
  TestSupport::WriteText(temp / "data" / "games.json", R"({"signIn": "accept", "latency": 0})");
  std::array<std::unique_ptr<TestSupport::ChildProcess>, 2> games{Start(0, 1), Start(1, 2)};
  std::array<std::set<int64_t>, 2> bests;  // each copy's best after every shot
  auto both = [&](const json& request) {
    for (auto& game : games) Ask(*game, request);
  };
  auto err = [&](size_t copy) { return TestSupport::ReadText(temp / ("err" + std::to_string(copy))); };
  both({{"cmd", "frames"}, {"n", 30}});
  // The copy that loaded its profile second found the folder taken and said so.
  const std::array<bool, 2> savesNothing{err(0).find("Another copy") != std::string::npos,
                                         err(1).find("Another copy") != std::string::npos};
  ASSERT_NE(savesNothing[0], savesNothing[1]) << "exactly one copy holds the folder";
  const size_t holder = savesNothing[0] ? 1 : 0;

  both({{"cmd", "click"}, {"name", "PlayBtn"}});
  both({{"cmd", "frames"}, {"n", 60}});
  both({{"cmd", "click"}, {"name", "StartBtn"}});
  // Twos (fours in the second copy, so that their scores differ) into the columns in
  // turn, so that they merge and the score keeps rising.
  auto shoot = [&](size_t copy, int shot) {
    const int x = 108 + (shot % 5) * 216;
    TestSupport::ChildProcess& game = *games[copy];
    Ask(game, {{"cmd", "set-next"}, {"value", copy == 0 ? 2 : 4}});
    Ask(game, {{"cmd", "press"}, {"x", x}, {"y", 900}});
    Ask(game, {{"cmd", "frames"}, {"n", 1}});
    Ask(game, {{"cmd", "release"}, {"x", x}, {"y", 900}});
    Ask(game, {{"cmd", "frames"}, {"n", 40}});
    const json state = Ask(game, {{"cmd", "state"}});
    if (state["best"].get<int64_t>() > 0) bests[copy].insert(state["best"].get<int64_t>());
  };
  // Shot by shot in turn, and then the other copy on its own, so that anything it
  // wrote would be written last.
  for (int shot = 0; shot < 30; ++shot)
    for (size_t copy = 0; copy < games.size(); ++copy) shoot(copy, shot);
  for (int shot = 30; shot < 40; ++shot) shoot(1 - holder, shot);
  for (auto& game : games) {
    Ask(*game, {{"cmd", "quit"}});
    EXPECT_EQ(game->Wait(30s), 0);
  }
  ASSERT_GT(bests[holder].size(), 5u) << "the run raised its best several times";

  std::set<int64_t> stored;
  const json file = json::parse(TestSupport::ReadText(temp / "data" / "leaderboards.json"));
  for (const auto& [id, scores] : file["leaderboards"].items())
    for (const json& entry : scores) stored.insert(entry["score"].get<int64_t>());
  // The board keeps one entry per run, at its best: the holder's last best.
  const int64_t runBest = *bests[holder].rbegin();
  EXPECT_TRUE(stored.count(runBest)) << runBest << " was reported and lost";
  EXPECT_EQ(*stored.rbegin(), runBest) << "only the holder's scores are kept";
  EXPECT_NE(err(1 - holder).find("the score was not recorded"), std::string::npos) << err(1 - holder);
}

}  // namespace

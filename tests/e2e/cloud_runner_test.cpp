// The operator's way: start `upshot --headless` pointed at a web address on loopback,
// let it find the network, and about ten seconds of game time later the fetched
// configuration is in the service's log and the login in analytics.jsonl.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "support/loopback_http_server.h"
#include "support/process.h"
#include "support/shell_process.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;

// Two clocks are at work: frames advance game time as fast as they are asked for, while the fetch
// over loopback takes real time. So the test first runs the game time in one go and then polls
// against a wall-clock deadline.
TEST(CloudRunner, TheGameFetchesFromTheAddressItWasGivenAndLogsTheLogin) {
  const std::string configs = R"({"versions":9,"countAds":2})";
  TestSupport::LoopbackHttpServer server([&](int, const std::string&) {
    // The configuration is a string holding JSON inside the JSON body, so dump() escapes its
    // quotes on the wire. The log check below looks for the unescaped text.
    return TestSupport::HttpReply{.Body = json{{"configs", configs}}.dump()};
  });
  TestSupport::TempDir dir;
  TestSupport::ShellProcess game(std::string(UPSHOT_BINARY) + " --headless --seed 3 --data-dir " +
                                 TestSupport::ShellQuote((dir / "data").string()) + " --remote-config " +
                                 TestSupport::ShellQuote(server.Url()) + " 2>" +
                                 TestSupport::ShellQuote((dir / "stderr").string()));
  // One line out, one line back, which keeps requests and answers in step. A missing answer is
  // recorded as a failure and gives a null value instead of being parsed.
  auto ask = [&](const std::string& line) {
    EXPECT_TRUE(game.WriteLine(line));
    auto answer = game.ReadLine();
    EXPECT_TRUE(answer) << line;
    return answer ? json::parse(*answer) : json{};
  };

  EXPECT_TRUE(ask(R"({"cmd":"network","reachable":true})")["ok"]);
  // At 60 frames a second this is a little over ten seconds of game time.
  ask(R"({"cmd":"frames","n":610})");
  json state;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    ask(R"({"cmd":"frames","n":1})");
    state = ask(R"({"cmd":"state"})");
  } while (state["cloud"]["data"].is_null() && std::chrono::steady_clock::now() < deadline);

  EXPECT_TRUE(state["internet"]);
  EXPECT_EQ(state["cloud"]["data"]["versions"], 9);
  EXPECT_NE(state["cloud"]["log"].get<std::string>().find("Game Config: " + configs + "\n"), std::string::npos);
  EXPECT_EQ(state["analytics"], 1);
  // The whole file is parsed as one document, so a second record in it would make the parse throw.
  EXPECT_EQ(json::parse(TestSupport::ReadText(dir / "data" / "analytics.jsonl"))["name"], "login");
  EXPECT_TRUE(ask(R"({"cmd":"quit"})")["ok"]);
  EXPECT_EQ(game.Wait(), 0);
  // The frames run while polling must not have fetched again.
  EXPECT_EQ(server.Requests(), 1);
}

TEST(CloudRunner, AWrongSourceOnTheCommandLineIsOneSentenceAndAFailedStart) {
  TestSupport::TempDir dir;
  const std::string start = std::string(UPSHOT_BINARY) + " --headless --data-dir " +
                            TestSupport::ShellQuote(dir.Path().string()) + " --remote-config ";
  TestSupport::ProcessRun run = TestSupport::RunProcess(start + "file://config.json", "");
  EXPECT_EQ(run.Status, 1);
  // The whole of stderr is compared, so any extra line fails too. A bad value exits with 1, a
  // missing value with 2.
  EXPECT_EQ(run.Err,
            "upshot: A file:// address needs an absolute path, as in file:///home/me/config.json, not "
            "\"file://config.json\".\n");
  run = TestSupport::RunProcess(std::string(UPSHOT_BINARY) + " --headless --remote-config", "");
  EXPECT_EQ(run.Status, 2);
  EXPECT_TRUE(run.Err.starts_with("upshot: --remote-config needs a value.\n")) << run.Err;
}

}  // namespace

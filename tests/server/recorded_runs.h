#pragma once
// Real runs of the game for the score server's tests: the headless game plays
// a scripted run to its end (shots into columns until the board reaches the
// dead line) and records it as a replay.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/replay/replay_file.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace ServerTests {

// The runner's requests for `shots` shots into columns picked from
// `pattern`, then frames for the end to settle.
inline std::string ShotsScript(int shots, int pattern) {
  auto line = [](const nlohmann::json& request) { return request.dump() + "\n"; };
  std::string script;
  for (int shot = 0; shot < shots; ++shot) {
    // Screen x of the five columns' centres on a 1080-wide screen.
    const int x = 108 + 216 * ((shot * pattern / 3) % 5);
    script += line({{"cmd", "press"}, {"x", x}, {"y", 900}}) + line({{"cmd", "frames"}, {"n", 1}}) +
              line({{"cmd", "release"}, {"x", x}, {"y", 900}}) + line({{"cmd", "frames"}, {"n", 14}});
  }
  return script + line({{"cmd", "frames"}, {"n", 120}});
}

// The runner's requests for a run from the menu to its end.
inline std::string RunScript(int shots, int pattern) {
  auto line = [](const nlohmann::json& request) { return request.dump() + "\n"; };
  return line({{"cmd", "frames"}, {"n", 10}}) + line({{"cmd", "click"}, {"name", "PlayBtn"}}) +
         line({{"cmd", "frames"}, {"n", 5}}) + line({{"cmd", "click"}, {"name", "StartBtn"}}) +
         line({{"cmd", "frames"}, {"n", 2}}) + ShotsScript(shots, pattern);
}

// Plays `script` headless with `seed` over `dataDir` and returns its replay.
// `options`: more of the game's command line.
inline Replay::ReplayFile RecordSession(uint64_t seed, const std::string& script, const std::filesystem::path& dataDir,
                                        const std::string& options = "") {
  TestSupport::TempDir scratch;
  const std::filesystem::path file = scratch / "run.replay";
  const TestSupport::ProcessRun run =
      TestSupport::RunProcess(std::string(UPSHOT_BINARY) + " --headless --seed " + std::to_string(seed) +
                                  " --data-dir " + TestSupport::ShellQuote(dataDir.string()) + " --record " +
                                  TestSupport::ShellQuote(file.string()) + " " + options,
                              script);
  EXPECT_EQ(run.Status, 0) << run.Err;
  const std::string bytes = TestSupport::ReadText(file);
  Engine::Result<Replay::ReplayFile> replay =
      Replay::DecodeReplay({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  EXPECT_TRUE(replay.Ok()) << replay.Error();
  return replay.Ok() ? replay.Take() : Replay::ReplayFile{};
}

// A whole run from a new player's first start.
inline Replay::ReplayFile RecordRun(uint64_t seed, int pattern = 0) {
  TestSupport::TempDir data;
  return RecordSession(seed, RunScript(40, pattern), data.Path());
}

// A run that begins by continuing one saved before it (paused and left in an
// earlier session): it starts with a score it did not earn.
inline Replay::ReplayFile RecordContinuedRun(uint64_t seed) {
  TestSupport::TempDir data;
  RecordSession(seed,
                RunScript(3, 1) + R"({"cmd":"click","name":"PauseBtn"})"
                                  "\n"
                                  R"({"cmd":"frames","n":30})"
                                  "\n",
                data.Path());
  return RecordSession(seed,
                       R"({"cmd":"frames","n":10})"
                       "\n"
                       R"({"cmd":"click","name":"Continue/PlayBtn"})"
                       "\n" +
                           RunScript(30, 2),
                       data.Path());
}

inline std::string Bytes(const Replay::ReplayFile& replay) {
  const std::vector<uint8_t> bytes = Replay::EncodeReplay(replay);
  return {bytes.begin(), bytes.end()};
}

}  // namespace ServerTests

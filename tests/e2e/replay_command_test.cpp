// The replay commands as a player or a bug report uses them: a headless
// session recorded with --record plays back with `upshot replay --headless`
// (exit 0), an edited score does not (exit 1, both ends printed), and a file
// that is no replay gets one sentence (exit 2).
#include <gtest/gtest.h>

#include <string>

#include "app/tools/replay_tool.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace {

using TestSupport::RunProcess;
using TestSupport::ShellQuote;

const char* const kSession =
    R"({"cmd":"frames","n":30}
{"cmd":"click","name":"PlayBtn"}
{"cmd":"frames","n":2}
{"cmd":"click","name":"StartBtn"}
{"cmd":"press","x":270,"y":420}
{"cmd":"frames","n":1}
{"cmd":"release","x":270,"y":420}
{"cmd":"frames","n":40}
{"cmd":"press","x":270,"y":420}
{"cmd":"frames","n":1}
{"cmd":"release","x":270,"y":420}
{"cmd":"frames","n":40}
{"cmd":"key","name":"Escape"}
{"cmd":"frames","n":40}
)";

std::string Upshot() { return ShellQuote(UPSHOT_BINARY) + " --assets " + ShellQuote(UPSHOT_SOURCE_DIR "/assets"); }

TEST(ReplayCommand, ARecordedSessionPlaysBackAndAnEditedOneDoesNot) {
  TestSupport::TempDir dir;
  const std::string file = (dir / "session.replay").string();
  const auto recorded = RunProcess(Upshot() + " --headless --seed 5 --screen 540x960 --data-dir " +
                                       ShellQuote((dir / "data").string()) + " --record " + ShellQuote(file),
                                   kSession);
  ASSERT_EQ(recorded.Status, 0) << recorded.Err;

  const auto played = RunProcess(ShellQuote(UPSHOT_BINARY) + " replay --headless " + ShellQuote(file) + " --assets " +
                                 ShellQuote(UPSHOT_SOURCE_DIR "/assets"));
  EXPECT_EQ(played.Status, 0) << played.Out << played.Err;
  EXPECT_NE(played.Out.find("matches the recording"), std::string::npos) << played.Out;

  // A score edited in the file, its check made anew, as a cheat would.
  Engine::Result<Replay::ReplayFile> replay = App::ReadReplayFile(file);
  ASSERT_TRUE(replay.Ok()) << replay.Error();
  replay.Value().end.score += 1000;
  ASSERT_TRUE(App::WriteReplayFile(file, replay.Value()).Ok());
  const auto edited = RunProcess(ShellQuote(UPSHOT_BINARY) + " replay --headless --diverge " + ShellQuote(file) +
                                 " --assets " + ShellQuote(UPSHOT_SOURCE_DIR "/assets"));
  EXPECT_EQ(edited.Status, 1) << edited.Out << edited.Err;
  EXPECT_NE(edited.Out.find("recorded: "), std::string::npos) << edited.Out;
  EXPECT_NE(edited.Out.find("every checkpoint held, the end differs"), std::string::npos) << edited.Out;
}

// The window's frames last what the machine gives them; recorded, they play
// back headless to the same end.
TEST(ReplayCommand, ASessionRecordedInTheWindowPlaysBackHeadless) {
  TestSupport::VirtualDisplay display("720x1280x24");
  if (display.Name().empty()) GTEST_SKIP() << "Xvfb could not start";
  TestSupport::TempDir dir;
  const std::string file = (dir / "window.replay").string();
  // The system's display and message-bus libraries keep memory to the end;
  // the window's tests name them.
  const std::string environment = "DISPLAY=" + display.Name() +
                                  " SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "
                                  "LSAN_OPTIONS=print_suppressions=0:suppressions=" UPSHOT_SOURCE_DIR
                                  "/tests/e2e/window_leaks.supp ";
  const auto recorded = RunProcess(environment + Upshot() + " --control --seed 5 --data-dir " +
                                       ShellQuote((dir / "data").string()) + " --record " + ShellQuote(file),
                                   kSession);
  ASSERT_EQ(recorded.Status, 0) << recorded.Err;
  Engine::Result<Replay::ReplayFile> replay = App::ReadReplayFile(file);
  ASSERT_TRUE(replay.Ok()) << replay.Error();
  EXPECT_GT(replay.Value().end.frames, 100u);
  const auto played = RunProcess(ShellQuote(UPSHOT_BINARY) + " replay --headless --diverge " + ShellQuote(file) +
                                 " --assets " + ShellQuote(UPSHOT_SOURCE_DIR "/assets"));
  EXPECT_EQ(played.Status, 0) << played.Out << played.Err;
}

int PlayBack(const std::string& file, std::string& out) {
  const auto played = RunProcess(ShellQuote(UPSHOT_BINARY) + " replay --headless --diverge " + ShellQuote(file) +
                                 " --assets " + ShellQuote(UPSHOT_SOURCE_DIR "/assets"));
  out = played.Out + played.Err;
  return played.Status;
}

// The runner keeps its session from the first frame: "record" writes it so
// far, and once a request changed the game from outside its input (here the
// number to shoot put in place) it refuses, naming that request.
TEST(ReplayCommand, TheRunnerRecordsItsSessionUntilARequestChangesTheGameFromOutside) {
  TestSupport::TempDir dir;
  const std::string early = (dir / "early.replay").string(), late = (dir / "late.replay").string();
  const std::string requests = std::string(kSession) + R"({"cmd":"record","path":")" + early + R"("}
{"cmd":"set-next","value":3}
{"cmd":"record","path":")" + early +
                               R"("}
{"cmd":"set-next","value":8}
{"cmd":"ads","fill":0}
{"cmd":"record","path":")" + late +
                               R"("}
)";
  const auto run = RunProcess(
      Upshot() + " --headless --seed 5 --screen 540x960 --data-dir " + ShellQuote((dir / "data").string()), requests);
  ASSERT_EQ(run.Status, 0) << run.Err;
  std::vector<std::string> answers;
  for (std::size_t at = 0, nl; (nl = run.Out.find('\n', at)) != std::string::npos; at = nl + 1)
    answers.push_back(run.Out.substr(at, nl - at));
  ASSERT_EQ(answers.size(), 20u) << run.Out;
  EXPECT_NE(answers[14].find(R"("ok":true)"), std::string::npos) << answers[14];
  EXPECT_NE(answers[16].find(R"("ok":true)"), std::string::npos) << "a refused set-next changes nothing";
  EXPECT_NE(answers[19].find(R"(The session used \"set-next\", which changes the game from outside its input)"),
            std::string::npos)
      << answers[19];
  EXPECT_FALSE(std::filesystem::exists(late));

  std::string out;
  EXPECT_EQ(PlayBack(early, out), 0) << out;
  Engine::Result<Replay::ReplayFile> replay = App::ReadReplayFile(early);
  ASSERT_TRUE(replay.Ok()) << replay.Error();
  EXPECT_EQ(replay.Value().end.ending, Replay::Ending::Unfinished);
  EXPECT_GT(replay.Value().end.frames, 150u);
}

// Without --headless the replay plays in the window, at its recorded pace, to
// the same end; an edited end is told apart there too.
TEST(ReplayCommand, AReplayPlaysInTheWindowToItsRecordedEnd) {
  TestSupport::VirtualDisplay display("720x1280x24");
  if (display.Name().empty()) GTEST_SKIP() << "Xvfb could not start";
  TestSupport::TempDir dir;
  const std::string environment = "DISPLAY=" + display.Name() +
                                  " SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "
                                  "LSAN_OPTIONS=print_suppressions=0:suppressions=" UPSHOT_SOURCE_DIR
                                  "/tests/e2e/window_leaks.supp ";
  const std::string file = UPSHOT_SOURCE_DIR "/tests/replays/window-seed-5.replay";
  auto watch = [&](const std::string& path) {
    return RunProcess(environment + ShellQuote(UPSHOT_BINARY) + " replay " + ShellQuote(path) +
                      " --close-at-end --assets " + ShellQuote(UPSHOT_SOURCE_DIR "/assets"));
  };
  const auto played = watch(file);
  EXPECT_EQ(played.Status, 0) << played.Out << played.Err;
  EXPECT_NE(played.Out.find("matches the recording"), std::string::npos) << played.Out;

  Engine::Result<Replay::ReplayFile> replay = App::ReadReplayFile(file);
  ASSERT_TRUE(replay.Ok()) << replay.Error();
  replay.Value().end.score += 1;
  const std::string edited = (dir / "edited.replay").string();
  ASSERT_TRUE(App::WriteReplayFile(edited, replay.Value()).Ok());
  const auto wrong = watch(edited);
  EXPECT_EQ(wrong.Status, 1) << wrong.Out << wrong.Err;
  EXPECT_NE(wrong.Out.find("recorded: "), std::string::npos) << wrong.Out;
}

TEST(ReplayCommand, WhatIsNoReplayGetsOneSentence) {
  TestSupport::TempDir dir;
  TestSupport::WriteText(dir / "notes.txt", "hello");
  struct Case {
    std::string path, says;
  };
  const Case cases[] = {
      {(dir / "notes.txt").string(), "This is not a replay of the game."},
      {(dir / "missing").string(), "cannot be opened"},
      {dir.Path().string(), "is not a regular file"},
  };
  for (const Case& c : cases) {
    const auto run = RunProcess(ShellQuote(UPSHOT_BINARY) + " replay --headless " + ShellQuote(c.path));
    EXPECT_EQ(run.Status, 2) << c.path;
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
}

}  // namespace

// --record with a request that changes the game from outside its input would
// write a file that cannot play back: it writes none, says why and fails, and
// keeps none of the session's runs either. Without one, the run left at the
// end of the input is kept in the data folder and plays back on its own.
TEST(ReplayCommand, RecordingRefusesASessionChangedFromOutside) {
  const struct {
    const char* name;
    std::string extra;
    bool writes;
  } cases[] = {
      {"its input only", "", true},
      {"a board put in place",
       R"({"cmd":"set-board","cells":[{"x":0,"y":0,"value":8}]})"
       "\n",
       false},
      {"the next number put in place",
       R"({"cmd":"set-next","value":4})"
       "\n",
       false},
  };
  for (const auto& c : cases) {
    TestSupport::TempDir dir;
    const std::string file = (dir / "session.replay").string();
    const auto run = RunProcess(Upshot() + " --headless --seed 5 --screen 540x960 --data-dir " +
                                    ShellQuote((dir / "data").string()) + " --record " + ShellQuote(file),
                                std::string(kSession) + c.extra +
                                    R"({"cmd":"frames","n":5})"
                                    "\n");
    const std::filesystem::path kept = dir / "data" / "replays" / "run-1.replay";
    EXPECT_EQ(std::filesystem::exists(file), c.writes) << c.name;
    EXPECT_EQ(std::filesystem::exists(kept), c.writes) << c.name;
    if (c.writes) {
      EXPECT_EQ(run.Status, 0) << c.name << ": " << run.Err;
      std::string out;
      EXPECT_EQ(PlayBack(kept.string(), out), 0) << c.name << ": " << out;
      EXPECT_NE(out.find("quit"), std::string::npos) << out;
    } else {
      EXPECT_EQ(run.Status, 1) << c.name;
      EXPECT_NE(run.Err.find("the replay was not written: the session used"), std::string::npos)
          << c.name << ": " << run.Err;
    }
  }
}

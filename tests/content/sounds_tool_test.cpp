// `upshot sounds export DIR`, run as a program: every clip lands as a WAV file that
// other tools (sox, when installed) read and measure as the game's own checks do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "app/tools/sounds_tool.h"
#include "content/sounds/sound_bank.h"
#include "content/support/wav_reader.h"
#include "support/process.h"

namespace {
using TestSupport::RunProcess;
using TestSupport::ShellQuote;

// Tests the sound export from two sides: the built program run through a shell, and the tool's
// function called directly with bad arguments. Exported files are compared with the clips made in
// this process, sample by sample, and then measured by sox where it is installed. Paths and the
// program's name are quoted before they reach the shell.
std::string Upshot() { return ShellQuote(UPSHOT_BINARY); }

// The shell's own lookup exits with 0 only when the command is found; its output is thrown away.
bool SoxInstalled() { return std::system("command -v sox >/dev/null 2>&1") == 0; }

TEST(SoundsTool, ExportsEveryClipAsAWavFileThatReadsBackExactly) {
  TestSupport::TempDir dir;
  // The "out" folder does not exist yet, so the export has to create it.
  TestSupport::ProcessRun run = RunProcess(Upshot() + " sounds export " + ShellQuote((dir / "out").string()));
  ASSERT_EQ(run.Status, 0) << run.Err;
  for (const Engine::AudioClip& clip : Content::MakeGameSounds()) {
    SCOPED_TRACE(clip.name);
    auto file = dir / "out" / (clip.name + ".wav");
    // The line break after the path ensures that the listed line ends there.
    EXPECT_NE(run.Out.find(file.string() + "\n"), std::string::npos) << "each file written is listed";
    const Engine::Result<SoundCheck::WavContents> wav = SoundCheck::ReadWav(TestSupport::ReadBytes(file));
    ASSERT_TRUE(wav.Ok()) << wav.Error();
    EXPECT_EQ(wav.Value().Samples, clip.samples);
  }
}

TEST(SoundsTool, BadUsageAndUnwritableFoldersFailWithOneSentence) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  TestSupport::TempDir dir;
  // A plain file stands where the folder should go. That is a failure while working, status 1,
  // unlike the wrong arguments, which give 2.
  TestSupport::WriteText(dir / "taken", "a file, not a folder");
  for (const Case& c : {Case{{}, 2}, Case{{"export"}, 2}, Case{{"play", "x"}, 2}, Case{{"export", ""}, 2},
                        Case{{"export", (dir / "taken").string()}, 1}}) {
    std::ostringstream out, err;
    EXPECT_EQ(App::RunSoundsTool(c.args, out, err), c.status) << testing::PrintToString(c.args);
    // Needed for the next check as well: with empty text, a failed search and the size less one
    // are the same number, so that comparison would pass.
    EXPECT_FALSE(err.str().empty());
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line: " << err.str();
  }
}

// sox's header reader and its zero-crossing estimate, independent of our own code.
TEST(SoundsTool, SoxReadsTheFilesAndHearsTheShotsRise) {
  if (!SoxInstalled()) GTEST_SKIP() << "sox is not installed";
  TestSupport::TempDir dir;
  ASSERT_EQ(RunProcess(Upshot() + " sounds export " + ShellQuote(dir.Path().string())).Status, 0);
  double previous = 0;
  for (int combo = 0; combo <= 10; ++combo) {
    std::string file = ShellQuote((dir / ("shoot" + std::to_string(combo) + ".wav")).string());
    EXPECT_EQ(RunProcess("sox --i -r " + file).Out, "44100\n");
    EXPECT_EQ(RunProcess("sox --i -c " + file).Out, "1\n");
    std::string stat = RunProcess("sox " + file + " -n stat").Err;  // sox prints its figures on stderr
    std::size_t at = stat.find("Rough   frequency:");
    ASSERT_NE(at, std::string::npos) << stat;
    // The label searched for is 18 characters long, so the number begins after it; stod skips the
    // spaces in between.
    double hz = std::stod(stat.substr(at + 18));
    // Each shot must be over 3 percent higher than the last. The first is compared with 0, so it
    // only has to be positive.
    EXPECT_GT(hz, previous * 1.03) << "shoot" << combo;
    previous = hz;
  }
}

}  // namespace

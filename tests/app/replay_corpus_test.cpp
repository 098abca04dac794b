// The corpus of replays in tests/replays, recorded by each build (bots
// natively, the window, the page in headless Chromium): every one plays
// back natively to its recorded end, through every checkpoint. The browser
// plays the same files (tests/web/replays.test.mjs).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/replay_session.h"
#include "app/tools/replay_tool.h"

namespace {

std::vector<std::filesystem::path> Corpus() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(UPSHOT_SOURCE_DIR "/tests/replays")) {
    if (entry.path().extension() == ".replay") files.push_back(entry.path());
  }
  return files;
}

TEST(ReplayCorpus, EveryReplayPlaysBackToItsRecordedEnd) {
  const std::vector<std::filesystem::path> files = Corpus();
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    Engine::Result<Replay::ReplayFile> replay = App::ReadReplayFile(file.string());
    ASSERT_TRUE(replay.Ok()) << replay.Error();
    EXPECT_FALSE(replay.Value().checkpoints.empty());
    Engine::Result<App::Playback> played = App::PlayHeadless(replay.Value(), UPSHOT_SOURCE_DIR "/assets");
    ASSERT_TRUE(played.Ok()) << played.Error();
    EXPECT_FALSE(played.Value().divergedAt) << "went its own way by frame " << *played.Value().divergedAt;
    EXPECT_EQ(played.Value().end, replay.Value().end);
  }
}

}  // namespace

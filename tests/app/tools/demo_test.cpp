// The scripted demo that `./play` shows: it plays its shots to the end of
// each turn and says why when it stops sooner.
#include "app/tools/demo.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_app.h"
#include "game/services/config_loader.h"
#include "support/temp_dir.h"

namespace {

// Plays on an empty data folder, so no saved run carries over between calls, and returns all the
// demo printed, or nothing if the game did not start. The folder is declared before the game and
// therefore outlives it.
std::string Demo(uint64_t seed, int shots) {
  TestSupport::TempDir dir;
  App::GameOptions options;
  options.Seed = seed;
  options.DataDir = dir.Path();
  options.AssetDir = Vesk::DefaultAssetDir();
  Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
  EXPECT_TRUE(started.Ok()) << started.Error();
  std::unique_ptr<App::GameApp> app = started ? started.Take() : nullptr;
  if (!app) return {};
  std::ostringstream out;
  App::RunDemo(*app, out, shots);
  return out.str();
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  // Moves on by one character, so overlapping matches count too: "aa" is found twice in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Demo, PlaysEveryShotWithEachTurnResolved) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    std::string out = Demo(seed, 24);
    // The leading line break counts only lines that begin with the word, not mentions within a
    // line.
    EXPECT_EQ(Count(out, "\nshot "), 24u) << out;
    EXPECT_EQ(Count(out, "still resolving"), 0u) << out;
    EXPECT_NE(out.find("Drive it yourself"), std::string::npos);
  }
}

TEST(Demo, ALongGameSaysWhyItStops) {
  std::string out = Demo(5, 2000);
  EXPECT_LT(Count(out, "\nshot "), 2000u);
  bool told = out.find("the dead line") != std::string::npos || out.find("Every column is full") != std::string::npos;
  // Shows the last 600 characters at most; the size is tested first because the unsigned
  // subtraction would wrap around on shorter output.
  EXPECT_TRUE(told) << out.substr(out.size() > 600 ? out.size() - 600 : 0);
}

}  // namespace

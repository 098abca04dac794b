// What the runner's state tells beyond the board's numbers: the stored best
// score, where each cell is on the screen, what was heard, the sound switch.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "tests/app/session_fixture.h"

namespace {
using Engine::AudioCommand;
using nlohmann::json;

class RunnerState : public TestSupport::SessionTest {};

TEST_F(RunnerState, TellsTheStoredBestScoreAndTheSoundSwitch) {
  ASSERT_TRUE(StartGame());
  Frames(1);
  json first = State();
  EXPECT_EQ(first["best"], 0);
  EXPECT_EQ(first["soundOn"], true) << "sound is on until the player turns it off";
  EXPECT_EQ(first["effects"], json::array());
  // Written straight to the profile and the settings with no frame run afterwards, so the state
  // has to read the stored values at the time of the request.
  app->Profile()->SetBestScore(321);
  app->Backend().GetStorage().Settings().SetInt("sound_option", 0);
  json later = State();
  EXPECT_EQ(later["best"], 321);
  EXPECT_EQ(later["soundOn"], false);
}

TEST_F(RunnerState, CellsSitAtTheirColumnsAndRowsOnTheScreen) {
  ASSERT_TRUE(StartGame({540, 960}));
  StartRun();
  json board = State()["board"];
  // Different numbers, so the two cells of the column do not merge before they are measured.
  json pair = {{{"x", 2}, {"y", 0}, {"value", 2}}, {{"x", 2}, {"y", 1}, {"value", 4}}};
  // Handing back the rootLocalY just read leaves the board at its height, so only the cells
  // change.
  Ok({{"cmd", "set-board"}, {"cells", pair}, {"rootLocalY", board["rootLocalY"]}});
  json cells = State()["board"]["cells"];
  ASSERT_EQ(cells.size(), 2u);
  // Cells are square, so the distance between two columns also serves as the expected distance
  // between two rows.
  double pitch = board["columnScreenX"][3].get<double>() - board["columnScreenX"][2].get<double>();
  EXPECT_NEAR(cells[0]["sx"].get<double>(), board["columnScreenX"][2].get<double>(), 0.01);
  EXPECT_NEAR(cells[1]["sx"].get<double>(), cells[0]["sx"].get<double>(), 0.01);
  EXPECT_NEAR(cells[1]["sy"].get<double>() - cells[0]["sy"].get<double>(), pitch, 0.01)
      << "row 1 lies one cell lower on the screen than row 0";

  // One world unit lower is a tenth of the screen's height lower (a camera of size 5).
  Ok({{"cmd", "set-board"}, {"cells", pair}, {"rootLocalY", board["rootLocalY"].get<double>() - 1}});
  json lowered = State()["board"]["cells"];
  // 960 pixels / 10 units = 96, and positive because screen y grows downwards.
  EXPECT_NEAR(lowered[0]["sy"].get<double>() - cells[0]["sy"].get<double>(), 96, 0.01);
}

TEST_F(RunnerState, ListsTheLiveEffectsOfAMergeUntilTheyAreGone) {
  ASSERT_TRUE(StartGame({540, 960}));
  StartRun();
  json board = State()["board"];
  Ok({{"cmd", "set-board"}, {"cells", {{{"x", 2}, {"y", 0}, {"value", 2}}}}, {"rootLocalY", board["rootLocalY"]}});
  // The shot carries the same number as the only cell of column 2 and is fired up that column, so
  // the two merge.
  Ok({{"cmd", "set-next"}, {"value", 2}});
  const double x = board["columnScreenX"][2], y = board["shootScreenY"];
  Ok({{"cmd", "press"}, {"x", x}, {"y", y}});
  // The frame in between lets the game see the press before the release.
  Frames(1);
  Ok({{"cmd", "release"}, {"x", x}, {"y", y}});
  std::set<std::string> seen;
  // The state names only the effects alive at that moment, so it is read after each frame and the
  // names are gathered; a single look at the end could miss a short one.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    const json effects = State()["effects"];
    for (const json& e : effects) seen.insert(e.get<std::string>());
  }
  EXPECT_TRUE(seen.count("BLOCK_DESTROY")) << "the burst where the numbers met";
  EXPECT_TRUE(seen.count("SCORE")) << "the points the merge made";
  // Long enough for the effects of the merge to run out.
  Frames(300);
  EXPECT_EQ(State()["effects"], json::array()) << "every effect removes itself";
}

TEST_F(RunnerState, ListsTheSoundsPlayedSinceThePreviousStateInOrder) {
  ASSERT_TRUE(StartGame());
  Frames(1);
  // The answer is dropped on purpose: reading the state uses up the sounds of the start, so the
  // next list begins with the commands below.
  State();
  // Clip i of the game's sounds is loaded under id i + 1: shoot0..shoot10,
  // coin, gameover, button, background.
  auto& commands = app->World().AudioCommands();
  // By the numbering above, id 1 is shoot0, 15 is background, 12 is coin and 11 is shoot10. The
  // volume and stop commands play nothing and must not appear in the list.
  commands.push_back(AudioCommand::PlayClip(1));
  commands.push_back(AudioCommand::PlayMusic(15));
  commands.push_back(AudioCommand::SetVolume(Engine::AudioChannel::Music, 0.5f));
  // Splits the commands over two frames, to show that the list gathers sounds from every frame
  // since the last state.
  Frames(1);
  commands.push_back(AudioCommand::PlayClip(12, 0.5f));
  commands.push_back(AudioCommand::StopMusic());
  commands.push_back(AudioCommand::PlayClip(11));
  Frames(1);
  EXPECT_EQ(State()["sounds"], (json{"shoot0", "music:background", "coin", "shoot10"}));
  EXPECT_EQ(State()["sounds"], json::array()) << "each sound is told once";
}

TEST_F(RunnerState, KeysArePressedForOneFrameAndUnknownOnesRefused) {
  ASSERT_TRUE(StartGame());
  StartRun();
  // Asking for zero frames reads the frame counter without moving it.
  json frame = Ok({{"cmd", "frames"}, {"n", 0}});
  Ok({{"cmd", "key"}, {"name", "Escape"}});
  // The key request runs its one frame itself, so the counter is ahead by exactly one with no
  // frames asked for.
  EXPECT_EQ(Ok({{"cmd", "frames"}, {"n", 0}})["frame"], frame["frame"].get<int>() + 1);
  // No name, a key the runner does not offer, a name that is not a string, and a known key in the
  // wrong case.
  for (const json& bad : std::vector<json>{{{"cmd", "key"}},
                                           {{"cmd", "key"}, {"name", "Tab"}},
                                           {{"cmd", "key"}, {"name", 5}},
                                           {{"cmd", "key"}, {"name", "left"}}}) {
    json answer = Send(bad);
    EXPECT_EQ(answer["ok"], false) << bad.dump();
    EXPECT_NE(answer.value("error", "").find("Left"), std::string::npos) << "the answer names the keys";
  }
}

}  // namespace

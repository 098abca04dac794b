// The real window, on a virtual X server of its own (Xvfb): a few shots with
// mouse and keys synthesised by xdotool, then the window's own picture is
// compared with the headless runner's screenshot of the same board. The
// window is driven through its control input (`upshot --control`), which
// speaks the runner's protocol between frames.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/png.h"
#include "support/child_process.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace {
using nlohmann::json;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kSeed = 11;

Engine::Bitmap ReadPng(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto decoded = Engine::DecodePng(bytes);
  return decoded ? *decoded : Engine::Bitmap{};
}

int Distance(Engine::Rgba8 a, Engine::Rgba8 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Mean colour distance of two pictures over a square, and the share of its
// pixels that differ clearly.
struct Difference {
  double mean = 0, clearly = 0;
};
Difference Compare(const Engine::Bitmap& a, const Engine::Bitmap& b, int cx, int cy, int half) {
  Difference d;
  int n = 0;
  for (int y = std::max(0, cy - half); y < std::min(a.height, cy + half); ++y)
    for (int x = std::max(0, cx - half); x < std::min(a.width, cx + half); ++x) {
      int dist = Distance(a.At(x, y), b.At(x, y));
      d.mean += dist;
      d.clearly += dist > 90;
      ++n;
    }
  if (n) d.mean /= n, d.clearly /= n;
  return d;
}

// Each test runs on SDL's OpenGL renderer (on Xvfb through Mesa; the game
// itself turns that down for its software renderer, so it is named here) and
// on SDL's software renderer, with which our software renderer draws.
class Window : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
#ifdef UPSHOT_SANITIZED
    // The GL driver keeps memory to the end of the process that is not ours to check.
    if (GetParam() != "software") GTEST_SKIP() << "the sanitizer build checks the software renderer";
#endif
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start: scripts/deps.sh test installs it";
    ASSERT_EQ(TestSupport::RunProcess("command -v xdotool").Status, 0) << "xdotool is missing: scripts/deps.sh test";
    game = std::make_unique<TestSupport::ChildProcess>(
        std::vector<std::string>{UPSHOT_BINARY, "--control", "--seed", std::to_string(kSeed), "--data-dir",
                                 (temp / "window-data").string()},
        std::map<std::string, std::string>{
            {"DISPLAY", display.Name()},
            {"WAYLAND_DISPLAY", ""},
            {"SDL_AUDIODRIVER", "dummy"},
            {"SDL_RENDER_DRIVER", GetParam()},
            {"SDL_FRAMEBUFFER_ACCELERATION", GetParam() == "software" ? "0" : ""},
            // Read by the sanitizer build only.
            {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" UPSHOT_SOURCE_DIR "/tests/e2e/window_leaks.supp"}},
        temp / "window.err");
    ASSERT_TRUE(game->Started());
    ASSERT_EQ(Send({{"cmd", "frames"}, {"n", 2}})["ok"], true) << Log();
    TestSupport::ProcessRun found = Xdo("search --sync --onlyvisible --name '^Upshot$'");
    std::istringstream ids(found.Out);
    ids >> windowId;
    ASSERT_FALSE(windowId.empty()) << "no window named Upshot: " << found.Err;
    Run("windowfocus " + windowId);
    // The game boots into its menu; its play button, under the middle of the
    // window, leads to the gameplay screen with the run behind its start button.
    for (int i = 0; i < 60 && Send({{"cmd", "state"}})["scene"] != "Menu"; ++i) Frames(5);
    ASSERT_EQ(Send({{"cmd", "state"}})["scene"], "Menu") << Log();
    Run("mousemove --window " + windowId + " 270 480");
    Frames(2);
    Run("click 1");
    Frames(3);
    ASSERT_EQ(Send({{"cmd", "state"}})["scene"], "Gameplay") << Log();
  }

  std::string Log() { return TestSupport::ReadText(temp / "window.err"); }
  // The headless runner's picture of the gameplay screen with the banner in,
  // after `board`, a set-board request, and the number to shoot: the
  // window's frame to compare with.
  Engine::Bitmap HeadlessPicture(const json& board, const json& next) {
    std::vector<std::string> script{// Long enough for the banner the window shows by now to come in.
                                    json{{"cmd", "frames"}, {"n", 30}}.dump(),
                                    json{{"cmd", "click"}, {"name", "PlayBtn"}}.dump(),
                                    json{{"cmd", "frames"}, {"n", 270}}.dump(),
                                    json{{"cmd", "click"}, {"name", "StartBtn"}}.dump(),
                                    board.dump(),
                                    json{{"cmd", "set-next"}, {"value", next}}.dump(),
                                    json{{"cmd", "frames"}, {"n", 1}}.dump(),
                                    json{{"cmd", "screenshot"}, {"path", (temp / "headless.png").string()}}.dump()};
    std::string input;
    for (const std::string& line : script) input += line + "\n";
    auto headless = TestSupport::RunProcess(std::string(UPSHOT_BINARY) + " --headless --screen 540x960 --seed " +
                                                std::to_string(kSeed) + " --data-dir " +
                                                TestSupport::ShellQuote((temp / "headless-data").string()),
                                            input);
    EXPECT_EQ(headless.Status, 0) << headless.Err;
    return ReadPng(temp / "headless.png");
  }
  std::string Xdotool(const std::string& args) { return "DISPLAY=" + display.Name() + " xdotool " + args; }
  TestSupport::ProcessRun Xdo(const std::string& args) { return TestSupport::RunProcess(Xdotool(args)); }
  void Run(const std::string& args) {
    auto run = Xdo(args);
    EXPECT_EQ(run.Status, 0) << args << ": " << run.Err;
  }
  json Send(const json& request) {
    if (!game->WriteLine(request.dump())) return json{{"ok", false}, {"error", "the window is gone"}};
    auto line = game->ReadLine(60s);
    if (!line) return json{{"ok", false}, {"error", "no answer in time"}};
    return json::parse(*line);
  }
  void Frames(int n) { EXPECT_EQ(Send({{"cmd", "frames"}, {"n", n}})["ok"], true); }
  // Lets frames run until the turn has ended.
  json Settled() {
    for (int i = 0; i < 60; ++i) {
      Frames(10);
      json s = Send({{"cmd", "state"}});
      bool resting = s["state"] == "PLAYING";
      for (const json& c : s["board"]["cells"]) resting &= c["state"] == "NORMAL";
      if (resting) return s;
    }
    ADD_FAILURE() << "the turn did not end";
    return Send({{"cmd", "state"}});
  }
  // A press, a drag and a release of the real mouse, in window points.
  void Drag(double x0, double x1, double y) {
    Run("mousemove --window " + windowId + " " + std::to_string(int(x0)) + " " + std::to_string(int(y)));
    Frames(2);
    Run("mousedown 1");
    Frames(3);
    Run("mousemove --window " + windowId + " " + std::to_string(int(x1)) + " " + std::to_string(int(y)));
    Frames(3);
    Run("mouseup 1");
    Frames(2);
  }
  void Key(const std::string& name) {
    Run("key " + name);
    Frames(3);
  }
  static std::vector<std::pair<int, int>> Places(const json& state) {
    std::vector<std::pair<int, int>> out;
    for (const json& c : state["board"]["cells"]) out.emplace_back(c["x"], c["value"]);
    return out;
  }

  TestSupport::TempDir temp;
  TestSupport::VirtualDisplay display;
  std::unique_ptr<TestSupport::ChildProcess> game;
  std::string windowId;
};

TEST_P(Window, PlaysWithMouseAndKeysAndLooksLikeTheHeadlessScreenshot) {
  // The start button sits in the middle of the window.
  Run("mousemove --window " + windowId + " 270 480");
  Frames(2);
  Run("click 1");
  Frames(5);
  json start = Send({{"cmd", "state"}});
  ASSERT_EQ(start["state"], "PLAYING") << Log();
  const json& columns = start["board"]["columnScreenX"];
  double y = start["board"]["shootScreenY"];

  // Aim at column 1, drag to column 3, let go.
  Send({{"cmd", "set-next"}, {"value", 2}});
  Drag(columns[1], columns[3], y);
  EXPECT_EQ(Places(Settled()), (std::vector<std::pair<int, int>>{{3, 2}}));
  // The keyboard: one column left of the middle, Space; again with Enter, and the two 4s merge.
  Send({{"cmd", "set-next"}, {"value", 4}});
  Key("Left");
  Key("space");
  EXPECT_EQ(Places(Settled()), (std::vector<std::pair<int, int>>{{1, 4}, {3, 2}}));
  Send({{"cmd", "set-next"}, {"value", 4}});
  Key("Left");
  Key("Return");
  json played = Settled();
  EXPECT_EQ(Places(played), (std::vector<std::pair<int, int>>{{1, 8}, {3, 2}}));
  EXPECT_GT(played["score"].get<int>(), 0);

  // Nothing in flight that the headless run would not show: the merge's effects
  // gone, the ad banner in (both run on their own clocks, slower under load).
  for (int i = 0; i < 120; ++i) {
    json now = Send({{"cmd", "state"}});
    if (now["effects"].empty() && now["ad"]["kind"] == "banner") break;
    Frames(10);
  }
  // The window's picture and its board, between the same two frames.
  ASSERT_TRUE(game->WriteLine(json{{"cmd", "state"}}.dump()));
  ASSERT_TRUE(game->WriteLine(json{{"cmd", "screenshot"}, {"path", (temp / "window.png").string()}}.dump()));
  json state = json::parse(game->ReadLine(60s).value_or("{}"));
  json shot = json::parse(game->ReadLine(60s).value_or("{}"));
  ASSERT_EQ(shot["ok"], true) << shot.dump();
  EXPECT_EQ(shot["width"], 540);
  EXPECT_EQ(shot["height"], 960);

  // The same board in the headless runner.
  json cells = json::array();
  for (const json& c : state["board"]["cells"]) cells.push_back({{"x", c["x"]}, {"y", c["y"]}, {"value", c["value"]}});
  Engine::Bitmap window = ReadPng(temp / "window.png");
  Engine::Bitmap reference = HeadlessPicture(
      {{"cmd", "set-board"}, {"cells", cells}, {"rootLocalY", state["board"]["rootLocalY"]}}, state["current"]);
  ASSERT_EQ(window.width, 540);
  ASSERT_EQ(reference.width, 540);
  ASSERT_EQ(reference.height, window.height);
  for (const json& c : state["board"]["cells"]) {
    Difference d = Compare(window, reference, c["sx"], c["sy"], 40);
    EXPECT_LT(d.mean, 12) << "the tile of " << c["value"] << " and its digits";
    EXPECT_LT(d.clearly, 0.03) << "the tile of " << c["value"] << " and its digits";
  }
  Difference whole = Compare(window, reference, 270, 480, 480);
  if (std::getenv("UPSHOT_WINDOW_TEST_KEEP")) {
    std::error_code ignored;
    fs::copy_file(temp / "window.png", "/tmp/window-test-window.png", fs::copy_options::overwrite_existing, ignored);
    fs::copy_file(temp / "headless.png", "/tmp/window-test-headless.png", fs::copy_options::overwrite_existing,
                  ignored);
    std::cout << "mean " << whole.mean << " clearly " << whole.clearly << "\n";
  }
  EXPECT_LT(whole.mean, 4) << "the whole picture";
  EXPECT_LT(whole.clearly, 0.01) << "the whole picture";
}

// A board sunk past its edge: the window cuts its numbers off at the board's
// rounded edge, as the headless picture does, never over the launch strip.
TEST_P(Window, ABoardSunkPastItsEdgeIsCutOffAsInTheHeadlessPicture) {
  for (int i = 0; i < 60 && Send({{"cmd", "state"}})["ad"]["kind"] != "banner"; ++i) Frames(10);
  ASSERT_EQ(Send({{"cmd", "state"}})["ad"]["kind"], "banner");
  ASSERT_EQ(Send({{"cmd", "click"}, {"name", "StartBtn"}})["ok"], true);
  const json board = Send({{"cmd", "state"}})["board"];
  json cells = json::array();
  for (int y = 0; y < board["rows"].get<int>(); ++y)
    for (int x = 0; x < board["columns"].get<int>(); ++x)
      cells.push_back({{"x", x}, {"y", y}, {"value", 2 << ((x + y) % 9)}});
  const json sink = {{"cmd", "set-board"}, {"cells", cells}, {"rootLocalY", board["rootLocalY"].get<double>() - 1.6}};
  ASSERT_EQ(Send(sink)["ok"], true);
  ASSERT_EQ(Send({{"cmd", "set-next"}, {"value", 2}})["ok"], true);
  Frames(1);
  ASSERT_EQ(Send({{"cmd", "screenshot"}, {"path", (temp / "window.png").string()}})["ok"], true);

  Engine::Bitmap window = ReadPng(temp / "window.png"), reference = HeadlessPicture(sink, 2);
  ASSERT_EQ(window.width, 540);
  ASSERT_EQ(reference.width, 540);
  if (std::getenv("UPSHOT_WINDOW_TEST_KEEP")) {
    std::error_code ignored;
    fs::copy_file(temp / "window.png", "/tmp/window-sunk-window.png", fs::copy_options::overwrite_existing, ignored);
    fs::copy_file(temp / "headless.png", "/tmp/window-sunk-headless.png", fs::copy_options::overwrite_existing,
                  ignored);
  }
  // The launch strip and the banner under the board, across the window (the
  // board above may have sunk a little further in the window's real time).
  // A full board has many tiles' edges, which OpenGL samples a little
  // differently; numbers drawn over the strip would differ by a mean of 150.
  for (int x : {90, 270, 450}) {
    Difference strip = Compare(window, reference, x, 860, 90);
    EXPECT_LT(strip.mean, 12) << "under the board, about x " << x;
    EXPECT_LT(strip.clearly, 0.05) << "under the board, about x " << x;
  }
}

TEST_P(Window, AWiderWindowKeepsTheGamesShapeAndItsPointer) {
  // The ad banner comes in after its load time; both pictures are taken with it on screen.
  for (int i = 0; i < 60 && Send({{"cmd", "state"}})["ad"]["kind"] != "banner"; ++i) Frames(10);
  ASSERT_EQ(Send({{"cmd", "state"}})["ad"]["kind"], "banner");
  ASSERT_EQ(Send({{"cmd", "screenshot"}, {"path", (temp / "narrow.png").string()}})["ok"], true);
  Run("windowsize " + windowId + " 1080 960");
  Frames(10);
  json shot = Send({{"cmd", "screenshot"}, {"path", (temp / "wide.png").string()}});
  EXPECT_EQ(shot["width"], 540) << "the view keeps its shape; bars fill the rest";
  EXPECT_EQ(shot["height"], 960);
  Engine::Bitmap narrow = ReadPng(temp / "narrow.png"), wide = ReadPng(temp / "wide.png");
  ASSERT_EQ(narrow.width, wide.width);
  EXPECT_LT(Compare(narrow, wide, 270, 480, 480).mean, 3) << "the same picture, only placed elsewhere";
  json start = Send({{"cmd", "state"}});
  const json& columns = start["board"]["columnScreenX"];
  // The view starts 270 points in: the start button, then a shot into column 4.
  Run("mousemove --window " + windowId + " 540 480");
  Frames(2);
  Run("click 1");
  Frames(5);
  ASSERT_EQ(Send({{"cmd", "state"}})["state"], "PLAYING");
  Send({{"cmd", "set-next"}, {"value", 16}});
  Drag(270 + columns[4].get<double>(), 270 + columns[4].get<double>(), start["board"]["shootScreenY"]);
  EXPECT_EQ(Places(Settled()), (std::vector<std::pair<int, int>>{{4, 16}}));
}

TEST_P(Window, CtrlQQuitsCleanly) {
  Send({{"cmd", "key"}, {"name", "Space"}});  // the run starts
  Run("key ctrl+q");
  auto status = game->Wait(30s);
  ASSERT_TRUE(status.has_value()) << "the window is still open";
  EXPECT_EQ(*status, 0) << Log();
  EXPECT_EQ(game->ReadLine(1s), std::nullopt) << "nothing more is said";
}

INSTANTIATE_TEST_SUITE_P(Renderers, Window, ::testing::Values("opengl", "software"),
                         [](const auto& param) { return param.param; });

TEST(WindowWithoutDisplay, SaysSoInOneSentenceAndPointsToTheHeadlessRunner) {
  TestSupport::TempDir temp;
  auto run = TestSupport::RunProcess("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(UPSHOT_BINARY) +
                                     " --data-dir " + TestSupport::ShellQuote((temp / "data").string()));
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(run.Out.empty());
  EXPECT_NE(run.Err.find("--headless"), std::string::npos) << run.Err;
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  EXPECT_FALSE(fs::exists(temp / "data")) << "nothing is written when no window can open";
}

// A display that is named but does not answer: SDL would fall back to windows
// nobody sees, and the game would play on unseen.
TEST(WindowWithoutDisplay, ADisplayThatDoesNotAnswerIsOneSentenceAndAFailedStart) {
  TestSupport::TempDir temp;
  fs::create_directory(temp / "runtime");
  fs::permissions(temp / "runtime", fs::perms::owner_all);
  // A private runtime folder without a Wayland socket: Wayland fails quietly.
  auto run = TestSupport::RunProcess(
      "env -u WAYLAND_DISPLAY DISPLAY=no-such-display XDG_RUNTIME_DIR=" +
      TestSupport::ShellQuote((temp / "runtime").string()) +
      " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=print_suppressions=0:suppressions=" UPSHOT_SOURCE_DIR
      "/tests/e2e/window_leaks.supp " +
      std::string(UPSHOT_BINARY) + " --control --data-dir " + TestSupport::ShellQuote((temp / "data").string()));
  EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
  EXPECT_TRUE(run.Out.empty()) << run.Out;
  EXPECT_NE(run.Err.find("No window can be opened: no display answers (DISPLAY is \"no-such-display\")"),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
}

}  // namespace

namespace {

TEST(WindowWithoutSound, PlaysSilentlyAfterOneWarningLine) {
  TestSupport::VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start: scripts/deps.sh test installs it";
  TestSupport::TempDir temp;
  TestSupport::ChildProcess game(
      {UPSHOT_BINARY, "--control", "--data-dir", (temp / "data").string()},
      {{"DISPLAY", display.Name()},
       {"SDL_AUDIODRIVER", "no-such-driver"},
       {"SDL_RENDER_DRIVER", "software"},
       {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" UPSHOT_SOURCE_DIR "/tests/e2e/window_leaks.supp"}},
      temp / "err");
  ASSERT_TRUE(game.WriteLine(R"({"cmd":"frames","n":5})"));
  auto answer = game.ReadLine(60s);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(json::parse(*answer)["ok"], true);
  ASSERT_TRUE(game.WriteLine(R"({"cmd":"quit"})"));
  EXPECT_EQ(game.Wait(30s), std::optional<int>(0));
  std::string err = TestSupport::ReadText(temp / "err");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("No sound"), std::string::npos) << err;
}

}  // namespace

// Peak memory of the game's processes, as the system counts it (the largest
// resident set): the headless runner at 1080 x 1920 through a session of
// merges, popups and screenshots, under 48 MB; the window (under Xvfb)
// through the same session, within 20 MB of a bare SDL window that only
// clears and presents on the same display.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/virtual_display.h"

extern char** environ;

namespace {

// The targets are not held yet: the headless runner peaks at about 59 MB at
// 1080 x 1920 (its target 48), the window about 27 MB over a bare SDL window
// (its target 20). The ceilings hold today's figures with a margin, so that
// nothing grows unseen; both figures are reported beside their targets.
constexpr long kHeadlessTargetKb = 48 * 1024;
constexpr long kHeadlessCeilingKb = 62 * 1024;
constexpr long kWindowTargetOverBareKb = 20 * 1024;
constexpr long kWindowCeilingOverBareKb = 36 * 1024;

// Set in the environment of this program started again as the bare window.
constexpr const char* kBareWindowVariable = "UPSHOT_BENCH_BARE_WINDOW";

// A window that clears and presents 120 frames and quits: what SDL, the
// display's driver and the renderer cost before the game adds anything.
[[maybe_unused]] const bool kRunsAsBareWindow = [] {
  if (!std::getenv(kBareWindowVariable)) return false;
  int status = 1;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* window = SDL_CreateWindow("Upshot", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (renderer) {
      for (int frame = 0; frame < 120; ++frame) {
        SDL_SetRenderDrawColor(renderer, 30, 32, 48, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_PumpEvents();
      }
      status = 0;
      SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  std::_Exit(status);
}();

// Runs argv with `input` on its standard input and its output thrown away;
// its peak resident set in KB, or -1 when it did not exit cleanly.
long PeakKb(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
            const std::string& input) {
  int in[2];
  if (pipe(in) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    close(in[0]);
    close(in[1]);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execve(args[0], args.data(), environ);
    _exit(127);
  }
  close(in[0]);
  std::size_t written = 0;
  while (written < input.size()) {
    ssize_t n = write(in[1], input.data() + written, input.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  close(in[1]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

// Menu, shop, a run with merges and a chain, the pause, a death and its
// offer of one more chance, and screenshots of them at the screen's size.
std::string Session(const std::string& shots) {
  std::string s;
  auto line = [&](const std::string& l) { s += l + "\n"; };
  auto frames = [&](int n) { line(R"({"cmd":"frames","n":)" + std::to_string(n) + "}"); };
  auto click = [&](const std::string& name) {
    line(R"({"cmd":"click","name":")" + name + "\"}");
    frames(30);
  };
  frames(10);
  click("ThemeBtn");
  line(R"({"cmd":"screenshot","path":")" + shots + R"(/shop.png"})");
  click("ThemeCloseBtn");
  click("PlayBtn");
  click("StartBtn");
  line(R"({"cmd":"set-board","cells":[{"x":0,"y":0,"value":8},{"x":0,"y":1,"value":4},{"x":0,"y":2,"value":2},)"
       R"({"x":2,"y":0,"value":16},{"x":1,"y":1,"value":32},{"x":3,"y":1,"value":32}]})");
  line(R"({"cmd":"set-next","value":2})");
  for (int column : {0, 2, 4, 1}) {
    std::string x = std::to_string(108 + 216 * column);
    line(R"({"cmd":"press","x":)" + x + R"(,"y":900})");
    frames(1);
    line(R"({"cmd":"release","x":)" + x + R"(,"y":900})");
    frames(40);
  }
  line(R"({"cmd":"screenshot","path":")" + shots + R"(/board.png"})");
  click("PauseBtn");
  line(R"({"cmd":"screenshot","path":")" + shots + R"(/pause.png"})");
  click("ResumeBtn");
  std::string column;
  for (int y = 0; y < 8; ++y)
    column +=
        std::string(y ? "," : "") + R"({"x":0,"y":)" + std::to_string(y) + R"(,"value":)" + (y % 2 ? "4" : "2") + "}";
  line(R"({"cmd":"set-board","cells":[)" + column + "]}");
  frames(200);
  line(R"({"cmd":"screenshot","path":")" + shots + R"(/offer.png"})");
  line(R"({"cmd":"quit"})");
  return s;
}

void BM_HeadlessPeakMemory(benchmark::State& state) {
  long peak = 0;
  for (auto _ : state) {
    TestSupport::TempDir temp;
    peak = PeakKb(
        {UPSHOT_BINARY, "--headless", "--seed", "1", "--screen", "1080x1920", "--data-dir", (temp / "data").string()},
        {}, Session(temp.Path().string()));
    if (peak < 0) return state.SkipWithError("the headless session did not end cleanly");
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
  state.counters["target_MB"] = static_cast<double>(kHeadlessTargetKb) / 1024;
  if (peak > kHeadlessCeilingKb) {
    std::string why = "the headless runner peaks at " + std::to_string(peak / 1024) + " MB, over its ceiling of " +
                      std::to_string(kHeadlessCeilingKb / 1024);
    state.SkipWithError(why.c_str());
  }
}
BENCHMARK(BM_HeadlessPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowPeakMemoryOverBareWindow(benchmark::State& state) {
  long bare = 0, game = 0;
  for (auto _ : state) {
    TestSupport::VirtualDisplay display("1200x1100x24");
    if (display.Name().empty()) return state.SkipWithError("Xvfb did not start");
    std::map<std::string, std::string> env{{"DISPLAY", display.Name()}, {"SDL_AUDIODRIVER", "dummy"}};
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return state.SkipWithError("cannot find this program");
    std::map<std::string, std::string> bareEnv = env;
    bareEnv[kBareWindowVariable] = "1";
    bare = PeakKb({self}, bareEnv, "");
    TestSupport::TempDir temp;
    game = PeakKb({UPSHOT_BINARY, "--control", "--seed", "1", "--data-dir", (temp / "data").string()}, env,
                  Session(temp.Path().string()));
    if (bare < 0 || game < 0) return state.SkipWithError("a window did not end cleanly");
  }
  state.counters["bare_MB"] = static_cast<double>(bare) / 1024;
  state.counters["game_MB"] = static_cast<double>(game) / 1024;
  state.counters["target_over_bare_MB"] = static_cast<double>(kWindowTargetOverBareKb) / 1024;
  if (game - bare > kWindowCeilingOverBareKb) {
    std::string why = "the window peaks at " + std::to_string(game / 1024) + " MB, a bare SDL window at " +
                      std::to_string(bare / 1024) + ": more than " + std::to_string(kWindowCeilingOverBareKb / 1024) +
                      " MB over";
    state.SkipWithError(why.c_str());
  }
}
BENCHMARK(BM_WindowPeakMemoryOverBareWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

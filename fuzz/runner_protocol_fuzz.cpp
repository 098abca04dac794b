// libFuzzer target for the headless runner's protocol: each input is a few
// request lines, sent to one live game session that lasts the whole fuzzing
// run, as a client's lines reach `upshot --headless`. Each line must get one
// answer, a JSON object with "ok" true, or false and a one-sentence "error",
// that prints as one line; nothing may crash, hang or leak, and the session
// must keep answering.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "game/services/config_loader.h"

namespace {

std::unique_ptr<App::GameApp> gApp;
std::unique_ptr<App::RunnerSession> gSession;
std::string gDataDir;

// A request may ask for a day of frames; a fuzzing input must take
// milliseconds, so the harness asks for at most this many per line.
constexpr long long kMostFrames = 30;
constexpr int kMostLines = 32;

std::string Bounded(const std::string& line) {
  nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
  if (!request.is_object() || request.value("cmd", nlohmann::json()) != "frames") return line;
  auto n = request.find("n");
  if (n == request.end() || !n->is_number() || !(n->get<double>() > kMostFrames)) return line;
  request["n"] = kMostFrames;
  return request.dump();
}

void Check(const nlohmann::json& answer) {
  if (!answer.is_object()) std::abort();
  auto ok = answer.find("ok");
  if (ok == answer.end() || !ok->is_boolean()) std::abort();
  std::string printed = answer.dump();  // what the runner writes; throws on text it could not print
  if (printed.find('\n') != std::string::npos) std::abort();
  if (ok->get<bool>()) return;
  auto error = answer.find("error");
  if (error == answer.end() || !error->is_string()) std::abort();
  const std::string& sentence = error->get_ref<const std::string&>();
  if (sentence.empty() || sentence.back() != '.' || sentence.find('\n') != std::string::npos) std::abort();
}

void RemoveDataDir() {
  gSession.reset();
  gApp.reset();
  std::error_code ignored;
  if (!gDataDir.empty()) std::filesystem::remove_all(gDataDir, ignored);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "upshot-runner-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  gDataDir = pattern;
  App::GameOptions options;
  options.Seed = 1;
  options.DataDir = gDataDir;
  options.AssetDir = Vesk::DefaultAssetDir();
  Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
  if (!started) {
    std::fprintf(stderr, "runner fuzz: the game did not start: %s\n", started.Error().c_str());
    std::abort();
  }
  gApp = started.Take();
  gSession = std::make_unique<App::RunnerSession>(*gApp);
  std::atexit(RemoveDataDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 0;
  while (!text.empty() && lines < kMostLines) {
    size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The runner skips blank lines without an answer.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    ++lines;
    bool quit = false;
    Check(gSession->Handle(Bounded(line), quit));
    if (quit) break;  // the runner would stop reading here; the session lives on for the next input
  }
  return 0;
}

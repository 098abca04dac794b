#include "app/replay_session.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "app/game_app.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/loop/tape_playback.h"
#include "engine/platform/folder_storage.h"
#include "engine/platform/paths.h"
#include "game/gameplay/cell.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_state.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/gameplay/score.h"
#include "game/replay/run_state_hash.h"
#include "game/services/c.h"
#include "sdk/ads/ad_settings.h"
#include "sdk/games/games_settings.h"
#include "sdk/games/score_store.h"
#include "sdk/remote_config/cloud_settings.h"

namespace App {

namespace {

constexpr std::size_t kMaxStartFileBytes = 1u << 20;

// The files a session reads at start that change how it plays.
const char* const kStartFileNames[] = {
    C::FilePaths::GameDataFileName, Engine::FolderStorage::kSettingsFileName,
    Sdk::AdSettingsFileName,        Sdk::GamesSettingsFileName,
    Sdk::CloudSettingsFileName,     Sdk::DefaultRemoteConfigFileName,
    Sdk::ScoreStore::FileName,
};

int64_t HighestTile(Engine::World& world) {
  auto* game = world.FindObjectOfType<Gameplay::GameController>();
  if (!game || !game->Grid) return 0;
  int64_t highest = 0;
  for (Gameplay::Cell* cell : game->Grid->Cells()) {
    if (auto* number = dynamic_cast<Gameplay::Number*>(cell)) highest = std::max<int64_t>(highest, number->Value());
  }
  return highest;
}

// A folder of its own under the system's temporary one, gone with the object.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "upshot-replay-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace

std::vector<Replay::StartFile> ReadStartFiles(const std::filesystem::path& dataDir) {
  std::vector<Replay::StartFile> files;
  for (const char* name : kStartFileNames) {
    const std::filesystem::path path = dataDir / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) continue;
    if (std::filesystem::file_size(path, ec) > kMaxStartFileBytes || ec) continue;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.bad() && bytes.size() <= kMaxStartFileBytes) files.push_back({name, std::move(bytes)});
  }
  return files;
}

SessionRecorder::SessionRecorder(GameApp& app, std::string adsOption) : _app(app) {
  _start.adsOption = std::move(adsOption);
  _start.seed = app.Seed();
  _start.screen = app.Backend().GetVideo().ScreenSize();
  _start.startFiles = ReadStartFiles(Engine::Paths::PersistentDataPath());
  app.Loop().RecordInto(&_tape);
  app.Loop().SetFrameObserver([this] { AfterFrame(); });
}

SessionRecorder::~SessionRecorder() {
  _app.Loop().RecordInto(nullptr);
  _app.Loop().SetFrameObserver({});
}

void SessionRecorder::AfterFrame() {
  ++_frames;
  if (_frames % _start.checkpointEvery != 0) return;
  _checkpoints.push_back(static_cast<uint32_t>(Replay::RunStateHash(_app.World())));
  _highestTile = std::max(_highestTile, HighestTile(_app.World()));
}

Replay::ReplayFile SessionRecorder::MakeReplay() const {
  Replay::ReplayFile r = _start;
  r.tape = _tape;
  r.checkpoints = _checkpoints;
  r.end = SessionEnd(_app, _frames, _highestTile);
  return r;
}

Replay::RunEnd SessionEnd(GameApp& app, uint64_t frames, int64_t highestTile) {
  Replay::RunEnd end;
  end.frames = frames;
  end.highestTile = std::max(highestTile, HighestTile(app.World()));
  end.stateHash = Replay::RunStateHash(app.World());
  if (auto* game = app.World().FindObjectOfType<Gameplay::GameController>()) {
    end.score = game->Score ? game->Score->Current() : 0;
    if (game->State().Current() == Gameplay::GameState::State::GAMEOVER) end.ending = Replay::Ending::GameOver;
  }
  if (app.Loop().QuitRequested()) end.ending = Replay::Ending::Quit;
  return end;
}

Engine::Result<Playback> PlayHeadless(const Replay::ReplayFile& replay, const std::filesystem::path& assetDir) {
  ScratchFolder data;
  if (data.Path().empty()) return Engine::Result<Playback>::Failure("No temporary folder could be made to play in.");
  for (const Replay::StartFile& f : replay.startFiles) {
    if (f.name.find('/') != std::string::npos || f.name.empty() || f.name[0] == '.') {
      return Engine::Result<Playback>::Failure("The replay names a file \"" + f.name + "\" outside its folder.");
    }
    std::ofstream out(data.Path() / f.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
    if (!out) return Engine::Result<Playback>::Failure("The replay's files could not be written to play in.");
  }
  GameOptions options;
  options.Seed = replay.seed;
  options.Screen = replay.screen;
  options.DataDir = data.Path();
  options.AssetDir = assetDir;
  options.AdsOption = replay.adsOption;
  options.DrawFrames = false;
  Engine::TapePlayback* playback = nullptr;
  options.MakeBackend = [&](const BackendSetup& setup, std::string& error) -> std::unique_ptr<Engine::Backend> {
    std::unique_ptr<Engine::Backend> inner = MakeHeadlessBackend(setup, error);
    if (!inner) return nullptr;
    auto wrapped = std::make_unique<Engine::TapePlayback>(std::move(inner), replay.tape);
    playback = wrapped.get();
    return wrapped;
  };
  std::string error;
  std::unique_ptr<GameApp> app = GameApp::Start(options, error);
  if (!app || !playback) return Engine::Result<Playback>::Failure(error);

  Playback result;
  uint64_t frames = 0;
  int64_t highest = 0;
  app->Loop().SetFrameObserver([&] {
    ++frames;
    if (frames % replay.checkpointEvery != 0) return;
    const std::size_t index = frames / replay.checkpointEvery - 1;
    highest = std::max(highest, HighestTile(app->World()));
    if (!result.divergedAt && index < replay.checkpoints.size() &&
        replay.checkpoints[index] != static_cast<uint32_t>(Replay::RunStateHash(app->World()))) {
      result.divergedAt = frames;
    }
  });
  while (playback->PlayFrame(app->Loop())) {
  }
  result.end = SessionEnd(*app, frames, highest);
  app->Loop().SetFrameObserver({});
  return result;
}

}  // namespace App

#include "app/replay_session.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <system_error>

#include "app/game_app.h"
#include "app/run_seed.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/loop/tape_playback.h"
#include "engine/platform/folder_storage.h"
#include "engine/platform/paths.h"
#include "engine/platform/regular_file.h"
#include "engine/platform/whole_file.h"
#include "game/gameplay/cell.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_state.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/gameplay/score.h"
#include "game/replay/run_state_hash.h"
#include "game/services/c.h"
#include "stand_ins/ads/ad_settings.h"
#include "stand_ins/games/games_settings.h"
#include "stand_ins/games/score_store.h"
#include "stand_ins/remote_config/cloud_settings.h"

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
  const Gameplay::Grid& grid = *game->Grid;
  // Slot by slot rather than through Grid::Cells(): a recording looks every second and allocates nothing for it.
  for (int row = 0; row < grid.Size().y; ++row) {
    for (int column = 0; column < grid.Size().x; ++column) {
      if (auto* number = dynamic_cast<const Gameplay::Number*>(grid.GetCellAt({column, row})))
        highest = std::max<int64_t>(highest, number->Value());
    }
  }
  return highest;
}

// Gives the game one answer from outside; false for one this build cannot give.
bool GiveAnswer(GameApp& app, const Replay::OutsideAnswer& answer) {
  if (answer.kind != kRunSeedAnswer) return false;
  uint64_t seed = 0;
  const char* end = answer.value.data() + answer.value.size();
  auto [at, ec] = std::from_chars(answer.value.data(), end, seed);
  if (ec != std::errc() || at != end || answer.value.empty()) return false;
  SeedRun(app, seed);
  return true;
}

}  // namespace

std::vector<Replay::StartFile> ReadStartFiles(const std::filesystem::path& dataDir) {
  std::vector<Replay::StartFile> files;
  for (const char* name : kStartFileNames) {
    const std::filesystem::path path = dataDir / name;
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) continue;  // the game itself would not read through it
    const Engine::RegularFileRead read = Engine::ReadRegularFile(path, kMaxStartFileBytes);
    if (read.Ok()) files.push_back({name, std::vector<uint8_t>(read.Bytes.begin(), read.Bytes.end())});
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
  if (_frames % _start.checkpointEvery == 0) {
    _checkpoints.push_back(static_cast<uint32_t>(Replay::RunStateHash(_app.World())));
    _highestTile = std::max(_highestTile, HighestTile(_app.World()));
  }
  if (_afterFrame) _afterFrame();
}

Replay::ReplayFile SessionRecorder::MakeReplay() const {
  Replay::ReplayFile r = _start;
  r.tape = _tape;
  r.checkpoints = _checkpoints;
  r.answers = _answers;
  r.end = SessionEnd(_app, _frames, _highestTile);
  return r;
}

void SessionRecorder::AddAnswer(std::string kind, std::string value) {
  _answers.push_back({_frames, std::move(kind), std::move(value)});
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

std::string WriteStartFiles(const Replay::ReplayFile& replay, const std::filesystem::path& dir) {
  for (const Replay::StartFile& f : replay.startFiles) {
    if (f.name.find('/') != std::string::npos || f.name.empty() || f.name[0] == '.') {
      return "The replay names a file \"" + f.name + "\" outside its folder.";
    }
    if (!Engine::WriteWholeFile(dir / f.name, {reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size()})) {
      return "The replay's files could not be written to play in.";
    }
  }
  return "";
}

ReplayPlayer::ReplayPlayer(GameApp& app, Engine::TapePlayback& playback, const Replay::ReplayFile& replay)
    : _app(app), _playback(playback), _replay(replay) {
  _app.Loop().SetFrameObserver([this] { AfterFrame(); });
}

ReplayPlayer::~ReplayPlayer() { _app.Loop().SetFrameObserver({}); }

void ReplayPlayer::AfterFrame() {
  ++_frames;
  if (_frames % _replay.checkpointEvery != 0) return;
  const std::size_t index = _frames / _replay.checkpointEvery - 1;
  _highest = std::max(_highest, HighestTile(_app.World()));
  if (!_divergedAt && index < _replay.checkpoints.size() &&
      _replay.checkpoints[index] != static_cast<uint32_t>(Replay::RunStateHash(_app.World()))) {
    _divergedAt = _frames;
  }
}

bool ReplayPlayer::Step() {
  if (!_error.empty()) return false;
  for (; _answered < _replay.answers.size() && _replay.answers[_answered].frame <= _playback.FramesPlayed();
       ++_answered) {
    if (!GiveAnswer(_app, _replay.answers[_answered])) {
      _error = "The replay holds an answer from outside (\"" + _replay.answers[_answered].kind +
               "\") this build cannot give.";
      return false;
    }
  }
  return _playback.PlayFrame(_app.Loop());
}

Playback ReplayPlayer::Result() { return {SessionEnd(_app, _frames, _highest), _divergedAt}; }

std::unique_ptr<ReplayGame> ReplayGame::Start(const Replay::ReplayFile& replay, const std::filesystem::path& assetDir,
                                              const BackendFactory& makeInner, bool drawFrames, std::string& error) {
  std::unique_ptr<ReplayGame> game(new ReplayGame());
  std::string pattern = (std::filesystem::temp_directory_path() / "upshot-replay-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "No temporary folder could be made to play in.";
    return nullptr;
  }
  game->_data = pattern;
  if (error = WriteStartFiles(replay, game->_data); !error.empty()) return nullptr;
  GameOptions options;
  options.Seed = replay.seed;
  options.Screen = replay.screen;
  options.DataDir = game->_data;
  options.AssetDir = assetDir;
  options.AdsOption = replay.adsOption;
  options.DrawFrames = drawFrames;
  options.MakeBackend = [&](const BackendSetup& setup, std::string& why) -> std::unique_ptr<Engine::Backend> {
    std::unique_ptr<Engine::Backend> inner = makeInner(setup, why);
    if (!inner) return nullptr;
    auto wrapped = std::make_unique<Engine::TapePlayback>(std::move(inner), replay.tape);
    game->_playback = wrapped.get();
    return wrapped;
  };
  game->_app = GameApp::Start(options, error);
  if (!game->_app || !game->_playback) return nullptr;
  return game;
}

ReplayGame::~ReplayGame() {
  _app.reset();  // before its data folder goes
  std::error_code ignored;
  if (!_data.empty()) std::filesystem::remove_all(_data, ignored);
}

Engine::Result<Playback> PlayHeadless(const Replay::ReplayFile& replay, const std::filesystem::path& assetDir) {
  std::string error;
  std::unique_ptr<ReplayGame> game = ReplayGame::Start(replay, assetDir, MakeHeadlessBackend, false, error);
  if (!game) return Engine::Result<Playback>::Failure(error);
  ReplayPlayer player(game->App(), game->Playback(), replay);
  while (player.Step()) {
  }
  if (!player.Error().empty()) return Engine::Result<Playback>::Failure(player.Error());
  return player.Result();
}

}  // namespace App

/*
 * Turns play into replays, made of an input tape and state hashes at regular frame intervals, and
 * plays such replays again. The recorder hangs on two callbacks: RunStarted opens a run in
 * mid-frame, and AfterFrame counts frames, takes the hashes and lets RunFrame close the run, whose
 * frames FinishRunAt cuts out of the tape. For playback, ReplayGame::Start builds a game over a
 * TapePlayback in a folder of its own and ReplayFeed brings it to the run. A ReplayPlayer is made
 * only after that, as it counts its frames from there.
 */
#include "app/replay_session.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <system_error>

#include "app/game_app.h"
#include "app/run_seed.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/files/folder_storage.h"
#include "engine/files/paths.h"
#include "engine/files/regular_file.h"
#include "engine/files/whole_file.h"
#include "engine/loop/tape_playback.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/cell.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_state.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/gameplay/score.h"
#include "game/replay/run_start.h"
#include "game/replay/run_state_hash.h"
#include "game/services/c.h"
#include "game/services/profile_service.h"
#include "stand_ins/ads/ad_settings.h"
#include "stand_ins/games/games_settings.h"
#include "stand_ins/games/score_store.h"
#include "stand_ins/remote_config/cloud_settings.h"

namespace App {

namespace {

// 1 << 20 is 1,048,576 bytes, the limit passed for each start file.
constexpr std::size_t kMaxStartFileBytes = 1u << 20;

// The files a session reads at start that change how it plays.
const char* const kStartFileNames[] = {
    C::FilePaths::GameDataFileName, Engine::FolderStorage::kSettingsFileName,
    Sdk::AdSettingsFileName,        Sdk::GamesSettingsFileName,
    Sdk::CloudSettingsFileName,     Sdk::DefaultRemoteConfigFileName,
    Sdk::ScoreStore::FileName,
};

// Zero stands for no game, no grid and a grid without numbers alike.
int64_t HighestTile(Engine::World& world) {
  auto* game = world.FindObjectOfType<Gameplay::GameController>();
  if (!game || !game->Grid) return 0;
  int64_t highest = 0;
  const Gameplay::Grid& grid = *game->Grid;
  // Slot by slot rather than through Grid::Cells(): a recording looks every second and allocates nothing for it.
  for (int row = 0; row < grid.Size().y; ++row) {
    for (int column = 0; column < grid.Size().x; ++column) {
      // The cast gives null for an empty slot as well as for a cell that is no number, so both are
      // passed over.
      if (auto* number = dynamic_cast<const Gameplay::Number*>(grid.GetCellAt({column, row})))
        highest = std::max<int64_t>(highest, number->Value());
    }
  }
  return highest;
}

// Gives the game one answer from outside; false for one this build cannot give.
bool GiveAnswer(const Replay::OutsideAnswer& answer) {
  if (answer.kind != kRunSeedAnswer) return false;
  uint64_t seed = 0;
  const char* end = answer.value.data() + answer.value.size();
  // The whole text must be one number that fits 64 bits: "12x" stops at the x, short of the end,
  // and is refused, and a number too large sets ec.
  auto [at, ec] = std::from_chars(answer.value.data(), end, seed);
  if (ec != std::errc() || at != end || answer.value.empty()) return false;
  SetNextRunSeed(seed);
  return true;
}

// Where a playback's own data folder goes: in memory where the system has
// such a folder, since the game flushes each save to the disk and a check
// of a run would spend most of its time waiting for that.
std::filesystem::path PlayFolderBase() {
  std::error_code ec;
  const std::filesystem::path memory = "/dev/shm";
  // The error_code overloads make a missing folder a plain false instead of an exception.
  if (std::filesystem::is_directory(memory, ec) && !std::filesystem::is_symlink(memory, ec) &&
      access(memory.c_str(), W_OK | X_OK) == 0)
    return memory;
  return std::filesystem::temp_directory_path();
}

}  // namespace

std::vector<Replay::StartFile> ReadStartFiles(const std::filesystem::path& dataDir) {
  std::vector<Replay::StartFile> files;
  for (const char* name : kStartFileNames) {
    const std::filesystem::path path = dataDir / name;
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) continue;  // the game itself would not read through it
    const Engine::RegularFileRead read = Engine::ReadRegularFile(path, kMaxStartFileBytes);
    // A file that is missing or cannot be read is left out without an error, so a playback starts
    // without it too.
    if (read.Ok()) files.push_back({name, std::vector<uint8_t>(read.Bytes.begin(), read.Bytes.end())});
  }
  return files;
}

// The start files are read before the loop is hooked, so that they show the folder before any
// recorded frame could save over it.
SessionRecorder::SessionRecorder(GameApp& app, std::string adsOption, Keep keep) : _app(app), _keep(keep) {
  _start.adsOption = std::move(adsOption);
  _start.seed = app.Seed();
  _start.screen = app.Backend().GetVideo().ScreenSize();
  _start.startFiles = ReadStartFiles(Engine::Paths::PersistentDataPath());
  app.Loop().RecordInto(&_tape);
  app.Loop().SetFrameObserver([this] { AfterFrame(); });
  SetRunStartObserver([this](const RunStart& run) { RunStarted(run); });
}

// The loop holds a pointer to _tape, and both observers hold this object, so all three are
// detached before the members go.
SessionRecorder::~SessionRecorder() {
  SetRunStartObserver({});
  _app.Loop().RecordInto(nullptr);
  _app.Loop().SetFrameObserver({});
}

// Runs inside the frame that starts the run, so it fills in only what is known by then. The run's
// first frame number is set by RunFrame once this frame is over.
void SessionRecorder::RunStarted(const RunStart& run) {
  // A run replaced by another before its game over was left.
  if (_run.active) FinishRunAt(_run.atLastCheckpoint.frames, _run.atLastCheckpoint, false);
  _run = Run{};
  _run.active = true;
  _run.startedThisFrame = true;
  Replay::ReplayFile& r = _run.start;
  r.seed = run.seed;
  r.challengeDay = run.challengeDay;
  r.screen = _app.Backend().GetVideo().ScreenSize();
  // Without a profile service the theme and rubies keep their defaults.
  if (const Vesk::ProfileService* profile = _app.Profile()) {
    r.theme = profile->CurrentTheme().value_or("");
    r.rubies = profile->Ruby();
  }
  // Mid-frame, before the run's first number: the files as the run finds them.
  r.startFiles = ReadStartFiles(Engine::Paths::PersistentDataPath());
  r.adsOption = _start.adsOption;
  r.startsInRun = true;
  r.startsAtOnce = run.atOnce;
  r.clock = run.clock;
  r.adsState = run.ads;
  r.checkpointEvery = _start.checkpointEvery;
}

// The count goes up first, so with checkpoints 60 frames apart the first is taken after frame 60
// and the second after frame 120. With RunsOnly the session's own checkpoints are skipped, and
// just the run's are kept.
void SessionRecorder::AfterFrame() {
  ++_frames;
  if (_run.active) RunFrame();
  if (_frames % _start.checkpointEvery != 0 || _keep == Keep::RunsOnly) return;
  // Only the low 32 bits of the hash are kept; ReplayPlayer::AfterFrame must narrow its hash the
  // same way to compare.
  _checkpoints.push_back(static_cast<uint32_t>(Replay::RunStateHash(_app.World())));
  _highestTile = std::max(_highestTile, HighestTile(_app.World()));
}

void SessionRecorder::RunFrame() {
  if (_run.startedThisFrame) {
    // The run's tape begins with the next frame.
    _run.startedThisFrame = false;
    // The frames counted so far are also the tape index of the next one: a run started in the
    // session's third frame gets 3, and indices 0 to 2 stay outside it.
    _run.firstFrame = _frames;
    _run.controller = _app.World().FindObjectOfType<Gameplay::GameController>();
    if (_keep == Keep::RunsOnly) {
      // The tape is emptied in place, so the pointer the loop records through stays good.
      // _tapeFirstFrame moves along with it, to keep the offsets used for cutting right.
      _tape = Engine::InputTape{};
      _tapeFirstFrame = _frames;
    }
    return;
  }
  Gameplay::GameController* game = _run.controller.Get();
  if (!game) {  // the screen went, and the run with it
    FinishRunAt(_run.atLastCheckpoint.frames, _run.atLastCheckpoint, false);
    return;
  }
  const uint64_t frames = _frames - _run.firstFrame;
  if (frames % _run.start.checkpointEvery == 0) {
    _run.checkpoints.push_back(static_cast<uint32_t>(Replay::RunStateHash(_app.World())));
    // The highest tile is brought up to date first, because the SessionEnd below takes it in.
    _run.highestTile = std::max(_run.highestTile, HighestTile(_app.World()));
    _run.atLastCheckpoint = SessionEnd(_app, frames, _run.highestTile);
    // This snapshot is used only when the run is left or replaced, so its ending is Quit whatever
    // the state says.
    _run.atLastCheckpoint.ending = Replay::Ending::Quit;
  }
  const Vesk::SceneManager* screens = Vesk::SceneManager::Instance();
  // The game-over state alone is not enough: the run goes on being recorded until its popup is the
  // last one in the list. Closing the run clears active, so this happens once per run.
  if (game->State().Current() == Gameplay::GameState::State::GAMEOVER && screens && !screens->OpenPopups().empty() &&
      screens->OpenPopups().back() == C::Scenes::GameOver) {
    FinishRunAt(frames, SessionEnd(_app, frames, _run.highestTile), false);
  }
}

void SessionRecorder::FinishRun() {
  // Until RunFrame has set firstFrame it is still 0, and the subtraction below would count the
  // whole session as the run.
  if (!_run.active || _run.startedThisFrame) return;
  Replay::RunEnd end = SessionEnd(_app, _frames - _run.firstFrame, _run.highestTile);
  if (end.ending == Replay::Ending::Unfinished) end.ending = Replay::Ending::Quit;
  FinishRunAt(end.frames, end, true);
}

// The run is moved out and _run reset before the listener is called, so the listener finds no run
// under way and a later FinishRun does nothing.
void SessionRecorder::FinishRunAt(uint64_t frames, Replay::RunEnd end, bool withTrailing) {
  Run run = std::move(_run);
  _run = Run{};
  if (frames == 0) return;
  Replay::ReplayFile r = std::move(run.start);
  // The offset is counted from the tape's own start: a run from frame 500 is cut at 500 in a whole
  // session's tape, but at 0 in a tape that was emptied when the run began.
  r.tape = CutTape(_tape, run.firstFrame - _tapeFirstFrame, frames, withTrailing);
  // Keeps the checkpoints that fall within the frames: 150 frames at 60 apart leave 150 / 60 = 2.
  // The min stops resize from adding zero hashes.
  run.checkpoints.resize(std::min<std::size_t>(run.checkpoints.size(), frames / r.checkpointEvery));
  r.checkpoints = std::move(run.checkpoints);
  r.end = end;
  // Stored before the listener is called, so RunSoFar already answers with this run from inside
  // it.
  _lastRun = r;
  if (_runFinished) _runFinished(r);
}

// Works on copies, so the recording goes on unchanged. A run that started in the current frame has
// no frames yet, and the last finished one is given instead.
std::optional<Replay::ReplayFile> SessionRecorder::RunSoFar() const {
  if (!_run.active || _run.startedThisFrame) return _lastRun;
  Replay::ReplayFile r = _run.start;
  const uint64_t frames = _frames - _run.firstFrame;
  r.tape = CutTape(_tape, _run.firstFrame - _tapeFirstFrame, frames, true);
  r.checkpoints = _run.checkpoints;
  r.end = SessionEnd(_app, frames, _run.highestTile);
  if (r.end.ending == Replay::Ending::Unfinished) r.end.ending = Replay::Ending::Quit;
  return r;
}

Engine::InputTape CutTape(const Engine::InputTape& tape, uint64_t first, uint64_t count, bool withTrailing) {
  Engine::InputTape cut;
  Engine::InputTape::Reader reader = tape.Read();
  Engine::FrameInput input;
  std::vector<Engine::PlatformEvent> between;
  uint64_t frame = 0;
  // The tape is read from its beginning, as the reader goes forward only here, and frames before
  // `first` are dropped. The count is tested before Next, so no frame past the range is consumed.
  // A tape that ends early gives a shorter cut, not an error.
  for (; frame < first + count && reader.Next(input, between); ++frame) {
    if (frame < first) continue;
    for (const Engine::PlatformEvent& e : between) cut.AddBetween(e);
    cut.AddFrame(input);
  }
  // Trailing events belong after the tape's last frame, so they are taken only when the cut
  // reaches it: first 100 and count 50 need a tape of exactly 150 frames.
  if (withTrailing && frame == tape.FrameCount()) {
    for (const Engine::PlatformEvent& e : reader.Trailing()) cut.AddBetween(e);
  }
  return cut;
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
  // The stamp is the number of frames already done: an answer arriving after 120 frames gets 120,
  // and Step gives it before the 121st.
  _answers.push_back({_frames, std::move(kind), std::move(value)});
}

Replay::RunEnd SessionEnd(GameApp& app, uint64_t frames, int64_t highestTile) {
  Replay::RunEnd end;
  end.frames = frames;
  // The caller's value comes from checkpoint frames only, so the grid as it stands now is counted
  // in as well.
  end.highestTile = std::max(highestTile, HighestTile(app.World()));
  end.stateHash = Replay::RunStateHash(app.World());
  if (auto* game = app.World().FindObjectOfType<Gameplay::GameController>()) {
    end.score = game->Score ? game->Score->Current() : 0;
    if (game->State().Current() == Gameplay::GameState::State::GAMEOVER) end.ending = Replay::Ending::GameOver;
  }
  // Tested last, so a requested quit replaces a game over as the ending.
  if (app.Loop().QuitRequested()) end.ending = Replay::Ending::Quit;
  return end;
}

Engine::Status WriteStartFiles(const Replay::ReplayFile& replay, const std::filesystem::path& dir) {
  for (const Replay::StartFile& f : replay.startFiles) {
    // Joined to `dir`, a name such as "../x" would lead out of the folder, and one starting with a
    // slash would replace `dir` altogether.
    if (f.name.find('/') != std::string::npos || f.name.empty() || f.name[0] == '.') {
      return Engine::Status::Failure("The replay names a file \"" + f.name + "\" outside its folder.");
    }
    if (!Engine::WriteWholeFile(dir / f.name, {reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size()})) {
      return Engine::Status::Failure("The replay's files could not be written to play in.");
    }
  }
  return Engine::Done{};
}

ReplayPlayer::ReplayPlayer(GameApp& app, Engine::TapePlayback& playback, const Replay::ReplayFile& replay)
    : _app(app), _playback(playback), _replay(replay), _framesBefore(playback.FramesPlayed()) {
  _app.Loop().SetFrameObserver([this] { AfterFrame(); });
}

ReplayPlayer::~ReplayPlayer() { _app.Loop().SetFrameObserver({}); }

void ReplayPlayer::AfterFrame() {
  ++_frames;
  if (_frames % _replay.checkpointEvery != 0) return;
  // Checkpoint numbers start at 0: at 60 frames apart, frame 60 is held against entry 0 and frame
  // 120 against entry 1.
  const std::size_t index = _frames / _replay.checkpointEvery - 1;
  _highest = std::max(_highest, HighestTile(_app.World()));
  // Only the first difference is kept; after it no more hashes are made, though the playback goes
  // on. Frames past the last recorded checkpoint are not compared.
  if (!_divergedAt && index < _replay.checkpoints.size() &&
      _replay.checkpoints[index] != static_cast<uint32_t>(Replay::RunStateHash(_app.World()))) {
    _divergedAt = _frames;
  }
}

bool ReplayPlayer::Step() {
  if (!_error.empty()) return false;
  // Answers are expected in frame order, as AddAnswer appends them. All that are due are given,
  // several for one frame included. Frames played on the way to a run's start are taken off first.
  for (; _answered < _replay.answers.size() &&
         _replay.answers[_answered].frame <= _playback.FramesPlayed() - _framesBefore;
       ++_answered) {
    if (!GiveAnswer(_replay.answers[_answered])) {
      _error = "The replay holds an answer from outside (\"" + _replay.answers[_answered].kind +
               "\") this build cannot give.";
      return false;
    }
  }
  return _playback.PlayFrame(_app.Loop());
}

// FinishRun and RunSoFar turn Unfinished into Quit in the same way, and Playback::Matches compares
// the ends, so both sides have to agree.
Playback ReplayPlayer::Result() {
  Replay::RunEnd end = SessionEnd(_app, _frames, _highest);
  // A run's replay that stops short of a game over is of a run left there.
  if (_replay.startsInRun && end.ending == Replay::Ending::Unfinished) end.ending = Replay::Ending::Quit;
  return {end, _divergedAt};
}

Engine::Result<std::unique_ptr<ReplayGame>> ReplayGame::Start(const Replay::ReplayFile& replay,
                                                              const std::filesystem::path& assetDir,
                                                              const BackendFactory& makeInner, bool drawFrames) {
  using Started = Engine::Result<std::unique_ptr<ReplayGame>>;
  std::unique_ptr<ReplayGame> game(new ReplayGame());
  std::string pattern = (PlayFolderBase() / "upshot-replay-XXXXXX").string();
  // mkdtemp writes the real name over the X's, so `pattern` names the new folder afterwards. It is
  // stored at once, so that the destructor removes the folder on the failure returns below.
  if (!mkdtemp(pattern.data())) return Started::Failure("No temporary folder could be made to play in.");
  game->_data = pattern;
  if (const Engine::Status written = WriteStartFiles(replay, game->_data); !written)
    return Started::Failure(written.Error());
  GameOptions options;
  options.Seed = replay.seed;
  options.Screen = replay.screen;
  options.DataDir = game->_data;
  options.AssetDir = assetDir;
  options.AdsOption = replay.adsOption;
  options.DrawFrames = drawFrames;
  game->_feed = std::make_unique<ReplayFeed>(replay);
  // For a run's replay this is the feed's own tape, still empty here; PlayToTheRun adds frames to
  // it while the playback is already using it.
  const Engine::InputTape& tape = game->_feed->Tape();
  options.MakeBackend = [&](const BackendSetup& setup) -> MadeBackend {
    MadeBackend inner = makeInner(setup);
    if (!inner) return inner;
    auto wrapped = std::make_unique<Engine::TapePlayback>(inner.Take(), tape);
    // A plain pointer to the backend that is handed over just below; PlayToTheRun needs it as soon
    // as the app has started.
    game->_playback = wrapped.get();
    return std::unique_ptr<Engine::Backend>(std::move(wrapped));
  };
  Engine::Result<std::unique_ptr<GameApp>> app = GameApp::Start(options);
  if (!app) return Started::Failure(app.Error());
  game->_app = app.Take();
  std::string error;
  if (!game->_feed->PlayToTheRun(*game->_app, *game->_playback, error)) return Started::Failure(error);
  return Started(std::move(game));
}

bool ReplayFeed::PlayToTheRun(GameApp& app, Engine::TapePlayback& playback, std::string& error) {
  const Replay::ReplayFile& replay = _replay;
  if (!replay.startsInRun) return true;
  // These settings shape the next run, so they are all made before the first quiet frame, any of
  // which may start it.
  Replay::StartInRun(true);
  SetNextRunSeed(replay.seed);
  SetNextRunClock(replay.clock);
  if (!replay.adsState.empty()) SetNextRunAds(replay.adsState);
  Replay::PlayDaily(!replay.challengeDay.empty());
  if (!replay.challengeDay.empty()) Replay::SetToday(replay.challengeDay);
  if (replay.startsAtOnce) Replay::StartNextRunAtOnce();
  Engine::FrameInput quiet;
  std::vector<Engine::PlatformEvent> ignored;
  Engine::InputTape::Reader first = replay.tape.Read();
  // The quiet frame copies the tape's first one, without its events and with a fixed interval; an
  // empty tape leaves the replay's screen size to go by.
  if (!first.Next(quiet, ignored)) quiet.ScreenSize = replay.screen;
  quiet.Interval = 1.0 / 60.0;
  quiet.Events.clear();
  // Far more than a start takes (a few frames), so a game that never starts
  // the run is told from a slow one.
  constexpr int kMostFramesToTheRun = 600;
  for (int i = 0; CurrentRun().number == 0; ++i) {
    // Reached after 600 frames without a run, which is 600 / 60 = 10 seconds of game time.
    if (i == kMostFramesToTheRun) {
      error = "The replay's run did not start.";
      return false;
    }
    // Fed singly so that no quiet frame is left over when the run begins: the recorded tape starts
    // with the very next frame.
    _feed.AddFrame(quiet);
    if (!playback.PlayFrame(app.Loop())) {
      error = "The game ended before the replay's run started.";
      return false;
    }
  }
  if (!replay.adsState.empty() && CurrentRun().ads != replay.adsState) {
    error = "The replay's ads do not fit this game's.";
    return false;
  }
  // A new reader, because `first` has already gone past the opening frame.
  Engine::InputTape::Reader reader = replay.tape.Read();
  Engine::FrameInput input;
  std::vector<Engine::PlatformEvent> between;
  while (reader.Next(input, between)) {
    for (const Engine::PlatformEvent& e : between) _feed.AddBetween(e);
    _feed.AddFrame(input);
  }
  for (const Engine::PlatformEvent& e : reader.Trailing()) _feed.AddBetween(e);
  return true;
}

ReplayGame::~ReplayGame() {
  _app.reset();  // before its data folder goes
  // With an error_code a folder that cannot be removed does not throw out of the destructor.
  std::error_code ignored;
  if (!_data.empty()) std::filesystem::remove_all(_data, ignored);
}

Engine::Result<Playback> PlayHeadless(const Replay::ReplayFile& replay, const std::filesystem::path& assetDir) {
  Engine::Result<std::unique_ptr<ReplayGame>> started = ReplayGame::Start(replay, assetDir, MakeHeadlessBackend, false);
  if (!started) return Engine::Result<Playback>::Failure(started.Error());
  const std::unique_ptr<ReplayGame> game = started.Take();
  // Declared after `game`, so it is destroyed first and can still take its observer off the loop.
  ReplayPlayer player(game->App(), game->Playback(), replay);
  while (player.Step()) {
  }
  // Step answers false both at the end and on an answer it cannot give; only the error text tells
  // them apart.
  if (!player.Error().empty()) return Engine::Result<Playback>::Failure(player.Error());
  return player.Result();
}

}  // namespace App

// The browser build's entry point: starts the game on the web backend, draws
// it through the world's graphics on the canvas and runs one frame each
// animation frame. With ?manual the page runs no frame by itself, and
// window.upshot.command steps frames by hand (in the tested site, whose program
// also links web_test_doors.cpp); ?seed=N starts with the numbers of
// ./play --seed N, so a page stepped by hand draws the headless runner's frames.
// The page's session is kept as a replay from its first frame; a page handed
// a replay (?replay=, a file dropped on it) plays that instead.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "app/replay_session.h"
#include "app/run_replays.h"
#include "app/run_submission.h"
#include "app/watch/watch_session.h"
#include "app/watch/watched_run.h"
#include "app/web/web_page.h"
#include "content/sounds/sound_bank.h"
#include "content/sprites/sprite_catalog.h"
#include "content/sprites/sprite_supply.h"
#include "engine/backends/web/web_backend.h"
#include "engine/backends/web/web_loop.h"
#include "engine/backends/web/web_reachability.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/files/paths.h"
#include "engine/files/whole_file.h"
#include "engine/loop/tape_playback.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "game/framework/scene_manager.h"
#include "game/screens/popups/watch_request.h"
#include "game/services/c.h"
#include "game/services/config_loader.h"
#include "game/services/sharing.h"
#include "stand_ins/stand_ins.h"

// The page-side halves are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, upshot_manual_mode, (), { return UpshotPage.manual ? 1 : 0; });
EM_JS(double, upshot_seed_param, (), { return UpshotPage.seed; });
EM_JS(void, upshot_games_server_param, (char* out, int size), { stringToUTF8(UpshotPage.gamesServer || "", out, size); });
EM_JS(void, upshot_report, (const char* name, double value), { UpshotPage.status[UTF8ToString(name)] = value; });
EM_JS(void, upshot_fail, (const char* sentence), { UpshotPage.fail(UTF8ToString(sentence)); });
EM_JS(void, upshot_ended, (), { UpshotPage.ended(); });
EM_JS(void, upshot_hand_replay, (const uint8_t* bytes, int size), {
  UpshotPage.replay.last = HEAPU8.slice(bytes, bytes + size);
});
EM_JS(void, upshot_offer_replay, (int on), { UpshotPage.replay.offerDownload(on !== 0); });
EM_JS(void, upshot_clear_replay_storage, (const char* prefix), { UpshotPage.replay.clearStorage(UTF8ToString(prefix)); });
EM_JS(int, upshot_watch_mode, (), { return UpshotPage.watch ? 1 : 0; });
EM_JS(void, upshot_watch_run, (const uint8_t* bytes, int size), {
  UpshotPage.replay.watch(HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, upshot_watch_back, (), { UpshotPage.replay.back(); });
EM_JS(void, upshot_hold_shape, (int width, int height), { UpshotPage.screen.holdShape(width, height); });
EM_JS(void, upshot_share_files, (const char* picture, const char* attached, const char* text), {
  UpshotPage.shareFiles(UTF8ToString(picture), UTF8ToString(attached), UTF8ToString(text));
});
// clang-format on

namespace {
using Engine::Web::WebBackend;

// The font the page fetched into the module's files before start-up: the
// desktop's font cut to the characters the game shows.
constexpr const char* kFontPath = "/fonts/DejaVuSans-Bold.ttf";
// Saves and settings: files in the module's memory, each kept in localStorage
// under this prefix and its name.
constexpr const char* kDataDir = "/data";
constexpr const char* kStoragePrefix = "upshot/";
// Where the page puts a replay to play before the game starts; the replay's
// starting files go in a folder of their own, kept under a prefix of their
// own, so that watching one never touches the player's saves.
constexpr const char* kReplayPath = "/replay/session.replay";
constexpr const char* kReplayDataDir = "/replay-data";
constexpr const char* kReplayStoragePrefix = "upshot-replay/";
// Frames of a replay played at most in one animation frame, catching up.
constexpr int kMaxReplayFramesPerAnimationFrame = 4;

struct Page {
  WebBackend* Backend = nullptr;  // the game's
  std::unique_ptr<App::GameApp> Game;
  std::unique_ptr<Engine::Graphics> Graphics;
  std::unique_ptr<Content::SpriteSupply> Sprites;
  // The page's own session as it is played.
  std::unique_ptr<App::SessionRecorder> Recorder;
  std::unique_ptr<App::ReplayFeed> Feed;
  // Or a replay played instead: the file, its frames and where it stands.
  std::unique_ptr<Replay::ReplayFile> Replay;
  Engine::TapePlayback* Playback = nullptr;
  std::unique_ptr<App::ReplayPlayer> Player;
  // Or the run the player asked to watch, under the viewer's controls.
  std::unique_ptr<App::WatchPlayer> Watch;
  bool WatchedBack = false;
  // The game-over popup's SHARE attaches the recorded run.
  std::unique_ptr<App::SharedRunReplay> SharedRun;
  bool ReplayOver = false;
  double ReplayOwed = 0;  // real seconds not yet played
  bool RunOver = false;   // the page offers the finished run's replay
  // Set by the tested site's doors: a request of theirs that changed the game.
  std::function<std::string()> OutsideRequests;
  bool Manual = false;
  bool Ended = false;  // the game quit
  long long AnimationFrames = 0;
  int SoundsMade = 0;
  int PauseNotices = 0;
};

Page& ThePage() {
  static Page page;
  return page;
}

std::shared_ptr<const Engine::Font> PageFont() {
  const std::string read = Engine::ReadWholeFile(kFontPath).value_or("");
  std::vector<std::uint8_t> bytes(read.begin(), read.end());
  upshot_report("fontBytes", static_cast<double>(bytes.size()));
  auto font = Engine::Font::FromBytes(std::move(bytes));
  if (!font) Engine::Log::Warning("The page did not provide a readable font; text will not show.");
  return font;
}

// Start-up work that waits until the first frame is on screen, spread one
// piece an animation frame: the sounds (which can only play after a gesture
// anyway), then the pictures not shown yet.
void MakeOneLater(Page& page) {
  if (page.SoundsMade < Content::GameSoundCount()) {
    page.Backend->GetAudio().Load(page.SoundsMade + 1, Content::MakeGameSound(page.SoundsMade));
    ++page.SoundsMade;
    return;
  }
  if (page.Sprites->Done()) return;
  page.Sprites->SupplyNext();
  upshot_report("spritesLeft", static_cast<double>(page.Sprites->Remaining()));
}

// The replay's next frame; false once it is over.
bool StepReplay(Page& page) {
  if (page.ReplayOver) return false;
  if (page.Player->Step()) return true;
  page.ReplayOver = true;
  upshot_report("replayOver", 1);
  if (!page.Player->Error().empty()) upshot_fail(page.Player->Error().c_str());
  return false;
}

// The replay's frames at its recorded pace: as many as add up to the real
// time gone by, a few at most in one animation frame.
void PlayReplayFrames(Page& page, double interval) {
  page.ReplayOwed = std::min(page.ReplayOwed + interval, 0.25);
  for (int i = 0; i < kMaxReplayFramesPerAnimationFrame && page.ReplayOwed > 0; ++i) {
    if (!StepReplay(page)) return;
    page.ReplayOwed -= std::max(page.Playback->LastInterval(), 1e-3);
  }
}

// A finished run's replay is offered for download while its game-over popup shows.
void OfferReplayOfAFinishedRun(Page& page) {
  if (!page.Recorder || page.AnimationFrames % 15 != 0) return;
  const auto* screens = page.Game->World().FindObjectOfType<Vesk::SceneManager>();
  const std::vector<std::string> none;
  const std::vector<std::string>& popups = screens ? screens->OpenPopups() : none;
  const bool over = std::find(popups.begin(), popups.end(), C::Scenes::GameOver) != popups.end();
  if (over == page.RunOver) return;
  page.RunOver = over;
  upshot_offer_replay(over ? 1 : 0);
}

// One of the viewer's frames of a watched run; at BACK the page goes back to the game.
void WatchFrame(Page& page, double interval) {
  if (page.WatchedBack) return;
  page.Backend->SetNextInterval(interval);
  Engine::FrameInput viewer;
  page.Backend->PollFrame(viewer);
  if (page.Watch->ViewerFrame(viewer)) return;
  page.WatchedBack = true;
  upshot_watch_back();
}

// The game-over popup's WATCH: the page loads again to play the run, its
// saves left as they are.
void WatchWhenAsked(Page& page) {
  if (!Scenes::Popups::WatchRequest::Take() || page.Replay) return;
  // A run changed from outside its input would not play back as it went.
  if (page.OutsideRequests && !page.OutsideRequests().empty()) return;
  std::optional<Replay::ReplayFile> run = App::WatchedRun(page.Recorder.get());
  if (!run) return;
  page.Backend->GetStorage().Sync();
  const std::vector<std::uint8_t> bytes = Replay::EncodeReplay(*run);
  upshot_watch_run(bytes.data(), static_cast<int>(bytes.size()));
}

void Frame(double interval) {
  Page& page = ThePage();
  WebBackend& backend = *page.Backend;
  if (++page.AnimationFrames > 1) MakeOneLater(page);
  if (!page.Manual && !backend.Hidden() && !page.Ended) {
    if (page.Watch) {
      WatchFrame(page, interval);
    } else if (page.Player) {
      PlayReplayFrames(page, interval);
    } else {
      backend.SetNextInterval(interval);
      page.Game->Loop().RunFrame();
    }
  }
  OfferReplayOfAFinishedRun(page);
  WatchWhenAsked(page);
  // The game's own quit: the page stays, saying so.
  if (!page.Ended && page.Game->Loop().QuitRequested()) {
    page.Ended = true;
    upshot_ended();
  }
  backend.GetStorage().Sync();
}

// The page's pause and resume, at once: the world hears it and storage is
// flushed before the handler that reported it returns.
void DeliverNow(const Engine::PlatformEvent& event) {
  Page& page = ThePage();
  page.Game->Loop().Deliver(event);
  if (event.Type != Engine::PlatformEventType::Pause) return;
  upshot_report("paused", event.On ? 1 : 0);
  upshot_report("pauseNotices", ++page.PauseNotices);
}

std::unique_ptr<WebBackend> MakeWebBackendKeptAs(const App::BackendSetup& setup, const char* prefix) {
  auto storage = std::make_unique<Engine::Web::WebStorage>(setup.DataPath, setup.CachePath, prefix, setup.Diagnostics);
  auto backend = std::make_unique<WebBackend>(std::move(storage));
  ThePage().Backend = backend.get();
  return backend;
}

App::MadeBackend MakeWebBackend(const App::BackendSetup& setup) {
  return std::unique_ptr<Engine::Backend>(MakeWebBackendKeptAs(setup, kStoragePrefix));
}

// The replay's frames in place of the page's, on the page's picture and sound.
App::MadeBackend MakeReplayBackend(const App::BackendSetup& setup) {
  Page& page = ThePage();
  page.Feed = std::make_unique<App::ReplayFeed>(*page.Replay);
  auto playback =
      std::make_unique<Engine::TapePlayback>(MakeWebBackendKeptAs(setup, kReplayStoragePrefix), page.Feed->Tape());
  page.Playback = playback.get();
  return std::unique_ptr<Engine::Backend>(std::move(playback));
}

// The replay the page put in place for this start, when it did; a failure when
// it is no replay this build plays.
Engine::Status ReadGivenReplay(Page& page) {
  struct stat info {};
  if (::stat(kReplayPath, &info) != 0) return Engine::Done{};
  const std::string read = Engine::ReadWholeFile(kReplayPath).value_or("");
  const std::vector<std::uint8_t> bytes(read.begin(), read.end());
  Engine::Result<Replay::ReplayFile> replay = Replay::DecodeReplay(bytes);
  if (!replay.Ok()) return Engine::Status::Failure("The replay cannot be played: " + replay.Error());
  page.Replay = std::make_unique<Replay::ReplayFile>(replay.Take());
  return Engine::Done{};
}

nlohmann::json EndJson(const Replay::RunEnd& end) {
  static const char* const kEndings[] = {"unfinished", "game over", "quit"};
  char hash[19];
  std::snprintf(hash, sizeof hash, "0x%016llx", static_cast<unsigned long long>(end.stateHash));
  return {{"frames", end.frames},
          {"score", end.score},
          {"highestTile", end.highestTile},
          {"ending", kEndings[static_cast<int>(end.ending) % 3]},
          {"hash", hash}};
}

}  // namespace

namespace WebPage {
App::GameApp* Game() { return ThePage().Game.get(); }
Engine::Graphics* Graphics() { return ThePage().Graphics.get(); }
void Push(Engine::PlatformEvent event) { ThePage().Backend->Push(std::move(event)); }
const App::SessionRecorder* Recorder() { return ThePage().Recorder.get(); }
bool PlayingReplay() { return ThePage().Player != nullptr || ThePage().Watch != nullptr; }
void SetOutsideRequests(std::function<std::string()> used) { ThePage().OutsideRequests = std::move(used); }
}  // namespace WebPage

// window.upshot.record: the run under way (else the one finished last) as a replay file's bytes,
// handed to the page (UpshotPage.replay.last); false while a replay plays or
// once a request changed the game from outside its input.
extern "C" EMSCRIPTEN_KEEPALIVE int upshot_web_record() {
  Page& page = ThePage();
  if (!page.Recorder || (page.OutsideRequests && !page.OutsideRequests().empty())) return 0;
  const std::optional<Replay::ReplayFile> run = page.Recorder->RunSoFar();
  if (!run) return 0;
  const std::vector<std::uint8_t> bytes = Replay::EncodeReplay(*run);
  upshot_hand_replay(bytes.data(), static_cast<int>(bytes.size()));
  return 1;
}

// window.upshot.replay: where the replay being played stands, and, once it is
// over, whether it reached its recorded end; with `finish`, the rest of it is
// played first, at once.
extern "C" EMSCRIPTEN_KEEPALIVE const char* upshot_web_replay_state(int finish) {
  static std::string answer;
  Page& page = ThePage();
  if (!page.Player && !page.Watch) {
    answer = R"({"ok":false,"error":"No replay is playing."})";
    return answer.c_str();
  }
  if (finish && page.Watch) page.Watch->Use(Content::WatchControl::SkipToEnd);
  if (finish && page.Player) {
    while (StepReplay(page)) {
    }
  }
  if (page.Watch) page.ReplayOver = page.Watch->Over();
  const std::string& error = page.Watch ? page.Watch->Error() : page.Player->Error();
  const App::Playback played = page.Watch ? page.Watch->Result() : page.Player->Result();
  nlohmann::json state{{"ok", error.empty()},
                       {"over", page.ReplayOver},
                       {"frames", page.Watch ? page.Watch->Frames() : page.Player->Frames()},
                       {"end", EndJson(played.end)},
                       {"recorded", EndJson(page.Replay->end)},
                       {"divergedAt", played.divergedAt ? nlohmann::json(*played.divergedAt) : nlohmann::json()},
                       {"matches", page.ReplayOver && played.Matches(page.Replay->end)}};
  if (!error.empty()) state["error"] = error;
  if (page.Watch) {
    state["watch"] = {{"paused", page.Watch->Paused()}, {"speed", page.Watch->Speed()}, {"back", page.WatchedBack}};
  }
  answer = state.dump();
  return answer.c_str();
}

// window.upshot.watch.step: in a page stepped by hand, a tap on one of the
// watch's controls ("back", "pause", "1x", "4x", "skip"; "" for none), then
// `frames` of the viewer's frames of 1/60 s; answers as window.upshot.replay.
extern "C" EMSCRIPTEN_KEEPALIVE const char* upshot_web_watch_step(const char* control, int frames) {
  Page& page = ThePage();
  if (page.Watch) {
    static const std::pair<const char*, Content::WatchControl> kControls[] = {
        {"back", Content::WatchControl::Back},      {"pause", Content::WatchControl::PauseOrPlay},
        {"1x", Content::WatchControl::NormalSpeed}, {"4x", Content::WatchControl::FastSpeed},
        {"skip", Content::WatchControl::SkipToEnd},
    };
    for (const auto& [name, which] : kControls)
      if (std::string(control) == name) page.Watch->Use(which);
    for (int i = 0; i < frames; ++i) WatchFrame(page, 1.0 / 60);
  }
  return upshot_web_replay_state(0);
}

int main() {
  Engine::Log::SetEcho(true);
  Page& page = ThePage();
  page.Manual = upshot_manual_mode() != 0;

  App::GameOptions options;
  options.Screen = Engine::Web::CanvasBackingSize();
  if (const double seed = upshot_seed_param(); seed >= 0) options.Seed = static_cast<std::uint64_t>(seed);
  options.DataDir = kDataDir;
  options.AssetDir = Vesk::DefaultAssetDir();
  options.MakeBackend = MakeWebBackend;
  options.SoundsInBackground = true;  // the page makes its sounds itself, a few a frame
  char gamesServer[256] = {};
  upshot_games_server_param(gamesServer, sizeof gamesServer);
  options.GamesServer = gamesServer;
  options.ScoreServerReachability = [] { return std::make_unique<Engine::Web::WebReachability>(); };
  if (const Engine::Status given = ReadGivenReplay(page); !given) {
    upshot_fail(given.Error().c_str());
    return 1;
  }
  if (page.Replay) {
    // Started as the recording was: its seed, screen, ads and starting files.
    upshot_clear_replay_storage(kReplayStoragePrefix);
    ::mkdir(kReplayDataDir, 0755);
    if (const Engine::Status written = App::WriteStartFiles(*page.Replay, kReplayDataDir); !written) {
      upshot_fail(written.Error().c_str());
      return 1;
    }
    options.Seed = page.Replay->seed;
    options.Screen = page.Replay->screen;
    // The page takes the recorded screen's shape, letterboxed in the window.
    upshot_hold_shape(page.Replay->screen.x, page.Replay->screen.y);
    options.DataDir = kReplayDataDir;
    options.AdsOption = page.Replay->adsOption;
    options.MakeBackend = MakeReplayBackend;
  }
  Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
  if (!started) {
    upshot_fail(("The game could not start: " + started.Error()).c_str());
    return 1;
  }
  page.Game = started.Take();
  std::string problem;
  if (page.Replay && !page.Feed->PlayToTheRun(*page.Game, *page.Playback, problem)) {
    upshot_fail(("The replay cannot be played: " + problem).c_str());
    return 1;
  }
  if (page.Replay && upshot_watch_mode()) {
    page.Watch = std::make_unique<App::WatchPlayer>(*page.Game, *page.Playback, *page.Replay, nullptr);
  } else if (page.Replay) {
    page.Player = std::make_unique<App::ReplayPlayer>(*page.Game, *page.Playback, *page.Replay);
  } else {
    // Only the run under way is kept in memory; each finished one goes to the
    // data folder, which the page keeps in localStorage, and to the score
    // server when there is one.
    page.Recorder =
        std::make_unique<App::SessionRecorder>(*page.Game, options.AdsOption, App::SessionRecorder::Keep::RunsOnly);
    page.Recorder->OnRunFinished([&page](const Replay::ReplayFile& run) {
      // Not kept is logged where it is decided.
      static_cast<void>(App::KeepFinishedRun(Engine::Paths::PersistentDataPath(), run));
      App::SubmitFinishedRun(*page.Game, run);
    });
    page.SharedRun = std::make_unique<App::SharedRunReplay>(page.Recorder);
    // What the share sheet wrote in the module's files goes to the browser's share.
    page.Game->StandIns().Share().OnShared.Add([](const Sdk::ShareResult& result) {
      if (result.Ok)
        upshot_share_files(result.SavedPath.c_str(), result.AttachedPath.c_str(),
                           Vesk::Sharing::StorePageText().c_str());
    });
  }

  Engine::World& world = page.Game->World();
  page.Graphics = std::make_unique<Engine::Graphics>(world, page.Backend->Renderer(), PageFont());
  // The services (and G's copy of the catalogue) start in the first scene's
  // frames; the pictures are supplied from the catalogue's file meanwhile.
  Engine::Result<Vesk::ThemeConfig> themes = Vesk::LoadThemeConfig(options.AssetDir);
  page.Sprites = std::make_unique<Content::SpriteSupply>(
      *page.Graphics, Content::SpriteCatalog::ForThemes(themes.Ok() ? themes.Value() : Vesk::ThemeConfig{}));
  world.OnRender = [](Engine::World& w) {
    Page& p = ThePage();
    p.Sprites->SupplyNamed(w);
    p.Graphics->RenderFrame();
  };

  // A replay's pauses and focus come from its tape.
  if (!page.Replay) page.Backend->SetDeliverNow(DeliverNow);
  page.Backend->GetStorage().Sync();  // what start-up changed (a damaged save moved aside)
  // Stepped by hand, the page still shows the scene as it stands.
  if (page.Manual) page.Graphics->RenderFrame();
  Engine::Web::RunMainLoop(Frame);
}

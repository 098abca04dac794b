/*
 * Builds the outside services from settings and runs them each frame. Create layers the settings,
 * with later sources overriding earlier ones, and hands them to the private constructor, which
 * locks the data folder and then makes the score server's client. Install puts a ServicePump in
 * the world that holds a pointer back to this object, and Tick passes real time on to the
 * services.
 */
#include "stand_ins/stand_ins.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "stand_ins/online/online_folder.h"
#include "stand_ins/online/page_http_client.h"
#include "stand_ins/online/worker_http_client.h"
#include "stand_ins/support/service_pump.h"

#include <nlohmann/json.hpp>

namespace Sdk {

// _share may keep a reference to _ownClipboard, which is built first because it is declared first;
// keep that order in the class.
StandIns::StandIns(const StandInOptions& options, const AdSettings& ads, const GamesSettings& games)
    : _ads(ads, options.Seed),
      _games(options.DataDir / ScoreStore::FileName, games, options.Now),
      _share(options.CacheDir, options.SystemClipboard ? *options.SystemClipboard : _ownClipboard) {
  // Stays false without a data folder. The lock has to be taken before the score server's client
  // is made, since the client is told here whether it may write.
  bool mayWrite = false;
  if (!options.DataDir.empty()) {
    _dataLock = Engine::FolderLock::For(options.DataDir);
    _notice = _dataLock->ScreenNotice();
    mayWrite = _dataLock->MayWrite();
  }
  _scoreServer = MakeScoreServerClient(options, games, mayWrite);
}

std::unique_ptr<ScoreServerClient> StandIns::MakeScoreServerClient(const StandInOptions& options,
                                                                   const GamesSettings& games, bool mayWrite) {
  ScoreServerOptions online;
  // Without a data folder the server address is left empty, whatever the settings say.
  online.Server = options.DataDir.empty() ? std::string() : games.Server;
  online.ChosenName = games.PlayerName;
#ifdef __EMSCRIPTEN__
  // The page keeps the data folder's own files only, and a browser has no other accounts.
  online.Folder = options.DataDir;
  online.PrivateFolder = false;
#else
  online.Folder = options.DataDir / kOnlineFolderName;
#endif
  online.Seed = options.Seed;
  online.Now = options.Now;
  online.MayWrite = mayWrite;
  constexpr double kRequestSeconds = 10;
#ifdef __EMSCRIPTEN__
  auto http = std::make_unique<PageHttpClient>(online.Server);
  (void)kRequestSeconds;
#else
  auto http = std::make_unique<WorkerHttpClient>(online.Server, kRequestSeconds, options.AnswersAtFixedFrames);
#endif
  // The HTTP client was made first because it reads online.Server, which this move hands away.
  return std::make_unique<ScoreServerClient>(std::move(online), std::move(http));
}

Engine::Result<std::unique_ptr<StandIns>> StandIns::Create(const StandInOptions& options) {
  AdSettings ads;
  // A bad file is logged and start-up goes on, while a bad option text ends Create. The option
  // comes second so that it wins: if the file sets fill to 1 and the option says fill=0, fill ends
  // as 0.
  if (const Engine::Status read = ApplyAdSettingsFile(options.DataDir / AdSettingsFileName, ads); !read)
    Engine::Log::Warning(read.Error());
  if (const Engine::Status given = ApplyAdOptionString(options.AdsOption, ads); !given)
    return Engine::Result<std::unique_ptr<StandIns>>::Failure(given.Error());
  GamesSettings games;
  if (const Engine::Status read = ApplyGamesSettingsFile(options.DataDir / GamesSettingsFileName, games); !read)
    Engine::Log::Warning(read.Error());
  if (const Engine::Status given = ApplyGamesOptionString(options.GamesOption, games); !given)
    return Engine::Result<std::unique_ptr<StandIns>>::Failure(given.Error());
  // Applied last, so it beats a server named in the file or in the games option; an empty text
  // leaves the setting alone.
  if (!options.GamesServer.empty()) {
    if (const Engine::Status given = ApplyGamesSetting("server", nlohmann::json(options.GamesServer), games); !given)
      return Engine::Result<std::unique_ptr<StandIns>>::Failure(given.Error());
  }
  // make_unique cannot reach the private constructor, hence the plain new.
  return std::unique_ptr<StandIns>(new StandIns(options, ads, games));
}

void StandIns::Install(Engine::World& world) {
  Engine::GameObject* pump = world.CreateObject("OutsideServices");
  pump->AddComponent<ServicePump>()->Services = {this};
  world.DontDestroyOnLoad(pump);
}

void StandIns::Tick(double realSeconds) {
  // The callback is tested first because calling an empty std::function throws. The notice is
  // cleared once the callback returns true, so a refusal is tried again next tick and a shown
  // notice is not repeated.
  if (!_notice.empty() && ShowNotice && ShowNotice(_notice)) _notice.clear();
  _ads.Tick(realSeconds);
  _games.Tick(realSeconds);
  _scoreServer->Tick(realSeconds);
}

}  // namespace Sdk

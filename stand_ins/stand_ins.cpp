#include "stand_ins/stand_ins.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "stand_ins/support/service_pump.h"

namespace Sdk {

StandIns::StandIns(const StandInOptions& options, const AdSettings& ads, const GamesSettings& games)
    : _ads(ads, options.Seed),
      _games(options.DataDir / ScoreStore::FileName, games, options.Now),
      _share(options.CacheDir, options.SystemClipboard ? *options.SystemClipboard : _ownClipboard) {
  if (options.DataDir.empty()) return;
  _dataLock = Engine::FolderLock::For(options.DataDir);
  _notice = _dataLock->ScreenNotice();
}

Engine::Result<std::unique_ptr<StandIns>> StandIns::Create(const StandInOptions& options) {
  AdSettings ads;
  if (const Engine::Status read = ApplyAdSettingsFile(options.DataDir / AdSettingsFileName, ads); !read)
    Engine::Log::Warning(read.Error());
  if (const Engine::Status given = ApplyAdOptionString(options.AdsOption, ads); !given)
    return Engine::Result<std::unique_ptr<StandIns>>::Failure(given.Error());
  GamesSettings games;
  if (const Engine::Status read = ApplyGamesSettingsFile(options.DataDir / GamesSettingsFileName, games); !read)
    Engine::Log::Warning(read.Error());
  if (const Engine::Status given = ApplyGamesOptionString(options.GamesOption, games); !given)
    return Engine::Result<std::unique_ptr<StandIns>>::Failure(given.Error());
  return std::unique_ptr<StandIns>(new StandIns(options, ads, games));
}

void StandIns::Install(Engine::World& world) {
  Engine::GameObject* pump = world.CreateObject("OutsideServices");
  pump->AddComponent<ServicePump>()->Services = {this};
  world.DontDestroyOnLoad(pump);
}

void StandIns::Tick(double realSeconds) {
  if (!_notice.empty() && ShowNotice && ShowNotice(_notice)) _notice.clear();
  _ads.Tick(realSeconds);
  _games.Tick(realSeconds);
}

}  // namespace Sdk

#pragma once
// The outside services' stand-ins a running game uses, made in one place from the data
// folder's settings files and the command line: the ad network, the games services,
// the share sheet with its clipboard. Ticked once a frame on real time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/files/folder_lock.h"
#include "stand_ins/ads/simulated_ad_network.h"
#include "stand_ins/games/local_games_services.h"
#include "stand_ins/online/score_server_client.h"
#include "stand_ins/share/clipboard.h"
#include "stand_ins/share/desktop_share_sheet.h"
#include "stand_ins/support/tickable.h"

namespace Engine {
class World;
}

namespace Sdk {

struct StandInOptions {
  std::filesystem::path DataDir{};
  std::filesystem::path CacheDir{};
  uint64_t Seed = 1;
  std::string AdsOption{};    // "fill=0,latency=2", over what ads.json says
  std::string GamesOption{};  // "signIn=decline", over what games.json says
  std::string GamesServer{};  // --games-server, over games.json's "server"
  // Headless: a request to the score server is answered in the next tick, its worker
  // waited for, so that a run's frames never depend on the network's timing.
  bool AnswersAtFixedFrames = false;
  LocalGamesServices::Clock Now{};
  Clipboard* SystemClipboard = nullptr;  // the window's; a clipboard in memory when null
};

class StandIns final : public Tickable {
 public:
  // A settings file that cannot be used is logged once and the defaults stand; an
  // option text that is wrong is an error (a person typed it), given as one sentence.
  static Engine::Result<std::unique_ptr<StandIns>> Create(const StandInOptions& options);

  SimulatedAdNetwork& Ads() { return _ads; }
  LocalGamesServices& Games() { return _games; }
  ScoreServerClient& ScoreServer() { return *_scoreServer; }
  DesktopShareSheet& Share() { return _share; }
  MemoryClipboard& OwnClipboard() { return _ownClipboard; }

  void Tick(double realSeconds) override;

  // Shows a short sentence to the player; false when it cannot yet (no screen is up), so
  // it is asked again next frame. Used once: to say that this copy of the game saves
  // nothing in its data folder, because another copy holds it or it cannot be locked.
  std::function<bool(const std::string&)> ShowNotice;
  // That sentence while it is still to be shown; empty when this copy writes there.
  const std::string& PendingNotice() const { return _notice; }

  // Puts them in the world, kept across scene loads: the object that ticks them once a
  // frame. Their two screens (the ads, the leaderboard) are the game's to build. They
  // must outlive the world.
  void Install(Engine::World& world);

 private:
  StandIns(const StandInOptions& options, const AdSettings& ads, const GamesSettings& games);
  static std::unique_ptr<ScoreServerClient> MakeScoreServerClient(const StandInOptions& options,
                                                                  const GamesSettings& games, bool mayWrite);
  MemoryClipboard _ownClipboard;
  SimulatedAdNetwork _ads;
  LocalGamesServices _games;
  DesktopShareSheet _share;
  std::shared_ptr<Engine::FolderLock> _dataLock;
  std::unique_ptr<ScoreServerClient> _scoreServer;
  std::string _notice;
};

}  // namespace Sdk

#pragma once
// The outside services' stand-ins a running game uses, made in one place from the data
// folder's settings files and the command line: the ad network, the games services,
// the share sheet with its clipboard. Ticked once a frame on real time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "sdk/ads/simulated_ad_network.h"
#include "sdk/games/local_games_services.h"
#include "sdk/share/clipboard.h"
#include "sdk/share/desktop_share_sheet.h"
#include "sdk/support/tickable.h"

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
  LocalGamesServices::Clock Now{};
  Clipboard* SystemClipboard = nullptr;  // the window's; a clipboard in memory when null
};

class StandIns final : public Tickable {
 public:
  // A settings file that cannot be used is logged once and the defaults stand; an
  // option text that is wrong is an error (a person typed it), given as one sentence.
  static std::unique_ptr<StandIns> Create(const StandInOptions& options, std::string& error);

  SimulatedAdNetwork& Ads() { return _ads; }
  LocalGamesServices& Games() { return _games; }
  DesktopShareSheet& Share() { return _share; }
  MemoryClipboard& OwnClipboard() { return _ownClipboard; }

  void Tick(double realSeconds) override;

  // Puts them in the world, kept across scene loads: the object that ticks them once a
  // frame. Their two screens (the ads, the leaderboard) are the game's to build. They
  // must outlive the world.
  void Install(Engine::World& world);

 private:
  StandIns(const StandInOptions& options, const AdSettings& ads, const GamesSettings& games);
  MemoryClipboard _ownClipboard;
  SimulatedAdNetwork _ads;
  LocalGamesServices _games;
  DesktopShareSheet _share;
};

}  // namespace Sdk

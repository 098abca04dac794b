#pragma once
// The games-services stand-in's leaderboard screen, in the interface toolkit's terms:
// the ten best scores with their dates, the player's best marked, and a close button
// ("LeaderboardCloseBtn"). It only reads the stand-in and presses its close.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "sdk/games/local_games_services.h"

namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Sdk {

// "1.  4 096   2024-05-01   your best" as one line of the table.
std::string FormatLeaderboardRow(const LeaderboardRow& row);

class LeaderboardOverlay : public Engine::ComponentOf<LeaderboardOverlay> {
 public:
  static constexpr int kRows = 10;
  static constexpr int kSortingOrder = 900;  // under the ads, over the game

  LocalGamesServices* Games = nullptr;  // not owned; lives for the process
  Engine::Ref<Engine::GameObject> Screen;
  Engine::Ref<Engine::Label> Rows[kRows];
  Engine::Ref<Engine::Label> Empty;

  void LateUpdate() override;
  void RemapRefs(Engine::RefRemap& remap) override;
};

LeaderboardOverlay* BuildLeaderboardOverlay(Engine::World& world, LocalGamesServices& games);

}  // namespace Sdk

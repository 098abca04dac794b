#pragma once
// The games-services stand-in's leaderboard screen: open while the stand-in's board is,
// the ten best runs in aligned columns (rank, score, the day it was made), the
// player's best marked. It only reads the stand-in and presses its close. The screen
// itself is scene content, built with the game's interface kit.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "stand_ins/games/local_games_services.h"

namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Sdk {

// A score as it is read at a glance: "4 096", thousands apart.
std::string FormatLeaderboardScore(int64_t score);

class LeaderboardOverlay : public Engine::ComponentOf<LeaderboardOverlay> {
 public:
  static constexpr int kRows = 10;
  static constexpr int kSortingOrder = 900;  // under the ads, over the game

  LocalGamesServices* Games = nullptr;  // not owned; lives for the process
  Engine::Ref<Engine::GameObject> Screen;
  // The table, a label per row in each column, each column aligned down the table:
  // the rank ("1.") and the score right-aligned, so digits line up, the day it was
  // made, and "your best" on the player's best.
  using Column = std::array<Engine::Ref<Engine::Label>, kRows>;
  Column Ranks, Scores, Dates, Notes;
  Engine::Ref<Engine::Label> Empty;
  Engine::Color RowTint{1, 1, 1, 1};
  Engine::Color BestTint{1, 1, 1, 1};  // the player's best stands out
  static constexpr auto SceneFields =
      Engine::Fields(&LeaderboardOverlay::Games, &LeaderboardOverlay::Screen, &LeaderboardOverlay::Ranks,
                     &LeaderboardOverlay::Scores, &LeaderboardOverlay::Dates, &LeaderboardOverlay::Notes,
                     &LeaderboardOverlay::Empty, &LeaderboardOverlay::RowTint, &LeaderboardOverlay::BestTint);

  void LateUpdate() override;
  // The close button's click.
  void PressClose();
};

}  // namespace Sdk

#pragma once
// The games-services stand-in's leaderboard screen: open while the stand-in's board is,
// the ten best runs in aligned columns (rank, score, the day it was made), the
// player's best marked. With a score server configured it shows the server's all-time
// or today's board instead (two tabs), with everyone's names and the player's place,
// says so while the boards load, and falls back to this device's board when the
// server cannot be reached. It only reads the stand-in and the server's client and
// presses their buttons. The screen itself is scene content, built with the game's
// interface kit.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "stand_ins/games/local_games_services.h"
#include "stand_ins/online/score_server_client.h"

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
  ScoreServerClient* Online = nullptr;  // not owned; null or not configured: the local board
  Engine::Ref<Engine::GameObject> Screen;
  // The table, a label per row in each column, each column aligned down the table:
  // the rank ("1.") and the score right-aligned, so digits line up, the day it was
  // made, and "your best" on the player's best.
  using Column = std::array<Engine::Ref<Engine::Label>, kRows>;
  Column Ranks, Scores, Dates, Notes;
  Engine::Ref<Engine::Label> Empty;
  // The server's boards: the two tabs (shown only with a server), and a line saying what
  // the table is (loading, the player's place, the server out of reach).
  Engine::Ref<Engine::GameObject> Tabs;
  Engine::Ref<Engine::Image> AllTimeTab, TodayTab;
  Engine::Ref<Engine::Label> Status;
  Engine::Color RowTint{1, 1, 1, 1};
  Engine::Color BestTint{1, 1, 1, 1};  // the player's best stands out
  Engine::Color TabTint{1, 1, 1, 1}, ChosenTabTint{1, 1, 1, 1};
  bool ShowToday = false;
  static constexpr auto SceneFields = Engine::Fields(
      &LeaderboardOverlay::Games, &LeaderboardOverlay::Online, &LeaderboardOverlay::Screen, &LeaderboardOverlay::Ranks,
      &LeaderboardOverlay::Scores, &LeaderboardOverlay::Dates, &LeaderboardOverlay::Notes, &LeaderboardOverlay::Empty,
      &LeaderboardOverlay::Tabs, &LeaderboardOverlay::AllTimeTab, &LeaderboardOverlay::TodayTab,
      &LeaderboardOverlay::Status, &LeaderboardOverlay::RowTint, &LeaderboardOverlay::BestTint,
      &LeaderboardOverlay::TabTint, &LeaderboardOverlay::ChosenTabTint, &LeaderboardOverlay::ShowToday);

  void LateUpdate() override;
  // The close button's click, and the two tabs'.
  void PressClose();
  void PressAllTime() { ShowToday = false; }
  void PressToday() { ShowToday = true; }

 private:
  void showLocal(const LeaderboardTable& table);
  void showOnline(const OnlineBoard& board);
  bool _wasOpen = false;
};

}  // namespace Sdk

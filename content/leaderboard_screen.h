#pragma once
// The games-services stand-in's leaderboard screen, built with the interface kit: the
// ten best runs in aligned columns and a close button ("LeaderboardCloseBtn"); with a
// score server, the tabs of its boards ("AllTimeTab", "TodayTab").
#include "stand_ins/games/leaderboard_views.h"

namespace Engine {
class World;
}

namespace Content {

// A root object with its own canvas; the caller keeps it across scene loads.
Sdk::LeaderboardOverlay* BuildLeaderboardScreen(Engine::World& world, Sdk::LocalGamesServices& games,
                                                Sdk::ScoreServerClient* online = nullptr);

}  // namespace Content

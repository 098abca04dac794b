#include "content/stand_in_screens.h"

#include "content/ad_screen.h"
#include "content/leaderboard_screen.h"
#include "engine/core/world.h"
#include "stand_ins/stand_ins.h"

namespace Content {

void BuildStandInScreens(Engine::World& world, Sdk::StandIns& standIns) {
  world.DontDestroyOnLoad(BuildLeaderboardScreen(world, standIns.Games(), &standIns.ScoreServer())->gameObject());
  world.DontDestroyOnLoad(BuildAdScreen(world, standIns.Ads())->gameObject());
}

}  // namespace Content

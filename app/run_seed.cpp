#include "app/run_seed.h"

#include "app/game_app.h"
#include "app/process_state.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_random.h"
#include "game/utils/xrandom.h"

namespace App {

void SeedRun(GameApp& app, uint64_t seed) {
  Utils::XRandom::Seed(seed);
  app.World().Tweens().SetRandom(Engine::MakeSeededTweenRandom(TweenSeedFor(seed)));
}

}  // namespace App

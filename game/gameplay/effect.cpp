#include "game/gameplay/effect.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/node_tweens.h"
#include "game/pool/assets.h"

namespace Gameplay {
namespace {
// Game time is a sum of frame lengths; an end that rounding leaves a hair
// ahead of the clock has still been reached.
constexpr double kClockSlack = 1e-5;
}  // namespace

float Effect::TimeLeft() const {
  if (!_timing) return 0;
  double left = _endTime - world().Time().Time();
  return left > 0 ? static_cast<float>(left) : 0;
}

void Effect::Init() {
  // A template asking to remove itself after no time at all goes at the
  // first frame, rather than never.
  _timing = AutoDestroy;
  _endTime = world().Time().Time() + (Duration > 0 ? Duration : 0);
}

void Effect::Update() {
  if (!_timing || world().Time().Time() + kClockSlack < _endTime) return;
  _timing = false;
  DoDestroy();
}

void Effect::DoDestroy() {
  _timing = false;
  // A pooled effect is only put away, and tweens outlive deactivation.
  Engine::Tweens::Kill(gameObject());
  ZPool::Assets::Destroy(gameObject());
}

const char* ToString(Effect::Type type) {
  switch (type) {
    case Effect::Type::BLOCK_DESTROY:
      return "BLOCK_DESTROY";
    case Effect::Type::SCORE:
      return "SCORE";
    case Effect::Type::NEW_HIGHSCORE:
      return "NEW_HIGHSCORE";
  }
  return "?";
}

}  // namespace Gameplay

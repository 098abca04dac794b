#pragma once
// The templates of the board's effects: the tinted burst of a merged or
// cleared cell, the points pop-up and the new-best banner. Each carries a
// Poolable, so the effect controller reuses their copies. Made once per world
// and kept outside every scene.
#include <vector>

#include "engine/core/object.h"

namespace Engine {
class World;
}
namespace Gameplay {
class Effect;
}

namespace Content {

// The banner's words.
inline constexpr const char* NewBestText = "NEW BEST!";

Gameplay::Effect* BurstEffectTemplate(Engine::World& world);
Gameplay::Effect* ScorePopupTemplate(Engine::World& world);
Gameplay::Effect* NewBestBannerTemplate(Engine::World& world);
// All three, one per effect type.
std::vector<Engine::Ref<Gameplay::Effect>> EffectTemplates(Engine::World& world);

}  // namespace Content

#include "game/gameplay/effect_controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/pool/assets.h"

namespace Gameplay {

Effect* EffectController::CreateEffect(Effect::Type type) {
  const Effect* found = nullptr;
  for (const Engine::Ref<Effect>& t : _effectTemplates)
    if (t && t->EffectType() == type) {
      found = t.Get();
      break;
    }
  if (!found) {
    Engine::Log::Error(std::string("The effect controller has no template for effects of type ") + ToString(type) +
                       ".");
    return nullptr;
  }
  // The template's scene object, not its component, goes to the cache: only
  // a scene object that carries a Poolable is handed out by its pool.
  Engine::GameObject* copy = ZPool::Assets::Clone(found->gameObject());
  if (!copy) return nullptr;
  copy->SetParent(gameObject(), false);
  copy->SetActive(true);
  copy->transform().SetLocalPosition({0, 0, 0});
  auto* effect = copy->GetComponent<Effect>();
  if (effect) effect->Init();
  return effect;
}

std::vector<Effect*> EffectController::LiveEffects() const {
  std::vector<Effect*> live;
  for (Engine::GameObject* child : gameObject()->Children())
    if (child->ActiveSelf() && !child->IsDestroyRequested())
      if (auto* effect = child->GetComponent<Effect>()) live.push_back(effect);
  return live;
}

}  // namespace Gameplay

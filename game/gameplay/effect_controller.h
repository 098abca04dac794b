#pragma once
// Makes the board's effects from their templates, one template per effect
// type, through the asset cache (so pooled templates reuse their copies), and
// keeps them under its own node while they live.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/gameplay/effect.h"

namespace Gameplay {

class EffectController : public Engine::ComponentOf<EffectController> {
 public:
  // Authored: the first template of each type is the one used.
  void SetEffectTemplates(std::vector<Engine::Ref<Effect>> templates) { _effectTemplates = std::move(templates); }
  const std::vector<Engine::Ref<Effect>>& EffectTemplates() const { return _effectTemplates; }

  // A started effect of that type at the controller's origin, for the caller
  // to place; nothing (with an error logged) when no template has the type.
  Effect* CreateEffect(Effect::Type type);
  // The effects handed out and not removed yet, oldest first.
  std::vector<Effect*> LiveEffects() const;

 private:
  std::vector<Engine::Ref<Effect>> _effectTemplates;

 public:
  static constexpr auto SceneFields = Engine::Fields(&EffectController::_effectTemplates);
};

}  // namespace Gameplay

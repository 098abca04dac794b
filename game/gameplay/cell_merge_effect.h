#pragma once
// The burst left where a number merged or was cleared: a sprite that takes the
// colour of the cell it replaces and keeps its own opacity.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/gameplay/effect.h"

namespace Engine {
class SpriteRenderer;
}

namespace Gameplay {

class CellMergeEffect : public Engine::ComponentOf<CellMergeEffect, Effect> {
 public:
  Engine::Ref<Engine::SpriteRenderer> Renderer;
  // Authored on the template: the burst grows from StartScale to EndScale
  // over its duration (equal values keep it still).
  float StartScale = 1;
  float EndScale = 1;
  static constexpr auto SceneFields = Engine::Fields(Effect::SceneFields, &CellMergeEffect::Renderer,
                                                     &CellMergeEffect::StartScale, &CellMergeEffect::EndScale);

  // The colour's red, green and blue with the burst's current alpha.
  void SetColor(Engine::Color color);

  void Init() override;
};

}  // namespace Gameplay

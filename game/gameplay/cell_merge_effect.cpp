/*
 * Restarts the burst's timer and growth on each Init, and tints it without touching its opacity.
 */
#include "game/gameplay/cell_merge_effect.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/node_tweens.h"

namespace Gameplay {

void CellMergeEffect::SetColor(Engine::Color color) {
  Engine::SpriteRenderer* r = Renderer.Get();
  if (!r) return;
  r->Tint = {color.r, color.g, color.b, r->Tint.a};
}

void CellMergeEffect::Init() {
  Effect::Init();
  // A reused burst starts from its first size again.
  Engine::Tweens::Kill(gameObject());
  transform().SetLocalScale({StartScale, StartScale, 1});
  // With AutoDestroy set, the timer in Effect runs for the same Duration, so growth and life end
  // together.
  if (EndScale != StartScale && Duration > 0) Engine::Tweens::Scale(gameObject(), {EndScale, EndScale, 1}, Duration);
}

}  // namespace Gameplay

/*
 * Sizes a ruby to its slot and turns the touch of a shot number into one collection event, then
 * the ruby's destruction.
 */
#include "game/gameplay/ruby.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/number.h"

namespace Gameplay {

void Ruby::Fit(Engine::Vector2 cellSize) {
  if (auto* sprite = gameObject()->GetComponent<Engine::SpriteRenderer>()) sprite->Size = cellSize * kDrawShare;
  if (auto* trigger = gameObject()->GetComponent<Engine::BoxCollider2D>()) trigger->Size = cellSize * kTriggerShare;
}

void Ruby::OnTriggerEnter2D(Engine::Collider2D* other) {
  // Destruction is only requested below, so another contact may still arrive first; this check
  // stops a second collection.
  if (!other || gameObject()->IsDestroyRequested()) return;
  auto* number = other->gameObject()->GetComponent<Number>();
  if (!number || number->CellState() != Cell::State::SHOOT) return;
  if (OnCollect.HasSubscribers()) OnCollect.Invoke();
  world().Destroy(gameObject());
}

}  // namespace Gameplay

#pragma once
// A ruby waiting on the board: a number shot through it collects it. It is not
// in the board's slots, so shots, merges and the one-more-chance clear treat
// its place as empty; it moves with the board.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Gameplay {

class Ruby : public Engine::ComponentOf<Ruby> {
 public:
  Engine::Event<> OnCollect;

  // Share of a slot the gem and its trigger take: small enough that numbers in
  // the neighbouring slots never touch it.
  static constexpr float kDrawShare = 0.6f;
  static constexpr float kTriggerShare = 0.5f;

  // Sizes the gem and its trigger for slots of this size.
  void Fit(Engine::Vector2 cellSize);

  // Only a number in flight after a shot collects it; numbers at rest,
  // sliding or merging pass by.
  void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

}  // namespace Gameplay

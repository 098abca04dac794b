#pragma once
// A ruby waiting on the board: a number shot through it collects it. It is not
// in the board's slots, so shots, merges and the one-more-chance clear treat
// its place as empty; it moves with the board.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Gameplay {

class Ruby : public Engine::ComponentOf<Ruby> {
 public:
  Engine::Event<> OnCollect;
  // Copied where the ruby was when it is collected (a RubyFlash).
  Engine::Ref<Engine::GameObject> CollectFlash;
  static constexpr auto SceneFields = Engine::Fields(&Ruby::CollectFlash);

  // Share of a slot the gem and its trigger take: small enough that numbers in
  // the neighbouring slots never touch it.
  static constexpr float kDrawShare = 0.6f;
  static constexpr float kTriggerShare = 0.5f;

  // Sizes the gem and its trigger for slots of this size.
  void Fit(Engine::Vector2 cellSize);

  // Only a number in flight after a shot collects it; numbers at rest,
  // sliding or merging pass by.
  void OnTriggerEnter2D(Engine::Collider2D* other) override;

 private:
  void flash();
};

// A collected ruby on its way to the count at the top: the gem, with a
// "+1" beside it, flies there on the game clock, shrinking a little, then is
// gone. Without a place to go it rises where it was.
class RubyFlash : public Engine::ComponentOf<RubyFlash> {
 public:
  static constexpr float kSeconds = 0.5f;
  static constexpr float kShrink = 0.4f;  // share of its size lost by the end
  static constexpr float kRise = 0.6f;    // world units, when it has nowhere to fly

  // Where it flies to (world).
  void FlyTo(Engine::Vector3 target) {
    _target = target;
    _hasTarget = true;
  }
  void Start() override;
  void Update() override;
  float Elapsed() const { return _elapsed; }

 private:
  float _elapsed = 0;
  Engine::Vector3 _from, _target;
  bool _hasTarget = false;
};

}  // namespace Gameplay

/*
 * Runs one endless scale sequence from Start until OnDestroy kills it. The scale found at Start is
 * the resting size: with Delta 1.05, a scale of 2 swings between 2 and 2.1.
 */
#include "game/ui/zoon_scale.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

namespace UI {

void ZoonScale::Start() {
  Engine::GameObject* self = gameObject();
  const Engine::Vector3 base = transform().LocalScale();
  const Engine::Vector3 top = base * Delta;
  auto pulse = world().Tweens().CreateSequence();
  pulse->Append(Engine::Tweens::Scale(self, top, kHalfPulse))->Append(Engine::Tweens::Scale(self, base, kHalfPulse));
  Engine::Ref<Engine::GameObject> ref(self);
  // The slot fills the upper 32 bits and the generation the lower, so both identify the target;
  // the callback reports whether it still lives.
  pulse->SetTarget((static_cast<Engine::TweenTargetKey>(self->Slot()) << 32) | self->Generation(),
                   [ref] { return static_cast<bool>(ref); });
  pulse->SetLoops(-1);
  pulse->SetUpdate(true);
  _pulse = pulse;
}

void ZoonScale::OnDestroy() {
  if (_pulse) _pulse->Kill();
  _pulse = nullptr;
}

}  // namespace UI

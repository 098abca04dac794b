/*
 * Builds alpha tweens keyed by the group's slot and generation, so one kill by group reaches the
 * fades made here. The tween's getter, setter and liveness check go through a Ref, not the raw
 * pointer.
 */
#include "game/framework/group_fade.h"

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"

namespace Vesk {

// Slot 3 with generation 2 gives 3 * 2^32 + 2.
Engine::TweenTargetKey GroupTweenKey(const Engine::CanvasGroup* group) {
  // Identity rather than address: a new group at a freed address is not the old one.
  return (static_cast<Engine::TweenTargetKey>(group->Slot()) << 32) | group->Generation();
}

Engine::TweenHandle FadeGroup(Engine::CanvasGroup* group, float alpha, float duration) {
  // Callers that chain on the result must rule out a null group first.
  if (!group) return nullptr;
  Engine::Ref<Engine::CanvasGroup> ref(group);
  auto tween = group->world().Tweens().To<float>([ref] { return ref ? ref->Alpha : 0.0f; },
                                                 [ref](const float& value) {
                                                   if (Engine::CanvasGroup* g = ref.Get()) g->Alpha = value;
                                                 },
                                                 alpha, duration);
  tween->SetTarget(GroupTweenKey(group), [ref] { return static_cast<bool>(ref); });
  return tween;
}

int KillGroupTweens(Engine::CanvasGroup* group, bool complete) {
  if (!group) return 0;
  return group->world().Tweens().Kill(GroupTweenKey(group), complete);
}

}  // namespace Vesk

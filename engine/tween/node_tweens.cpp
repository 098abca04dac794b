/*
 * Builds tweens that read and write a game object's transform. Each shortcut asks the object's
 * world for a tween over a getter and a setter, then passes it to Bind, which adds the target key,
 * the liveness check and the completion callback. The closures hold a Ref instead of the raw
 * pointer and test it on each call, so a tween may outlast its object. Kill finds the tweens again
 * through the same key.
 */
#include "engine/tween/node_tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace Engine::Tweens {
namespace {
// Identity rather than address: a new object at a freed address is not the old one.
TweenTargetKey KeyOf(const GameObject* o) { return (static_cast<uint64_t>(o->Slot()) << 32) | o->Generation(); }

TweenHandle Bind(TweenHandle tween, GameObject* target, Callback onComplete) {
  Ref<GameObject> ref(target);
  // Tween runs this check before it starts or writes; when it returns false the tween goes
  // straight to Die, which skips OnComplete but still fires OnKill.
  tween->SetTarget(KeyOf(target), [ref] { return static_cast<bool>(ref); });
  if (onComplete) tween->OnComplete(std::move(onComplete));
  return tween;
}

TweenGetter<Vector3> LocalPositionOf(Ref<GameObject> ref) {
  return [ref] { return ref ? ref->transform().LocalPosition() : Vector3{}; };
}
TweenSetter<Vector3> SetLocalPositionOf(Ref<GameObject> ref) {
  return [ref](const Vector3& v) {
    if (GameObject* o = ref.Get()) o->transform().SetLocalPosition(v);
  };
}
}  // namespace

TweenHandle LocalMove(GameObject* target, Vector3 end, float duration, Callback onComplete) {
  // A null target yields a null handle, so a caller that chains options on the result must check
  // it first.
  if (!target) return nullptr;
  Ref<GameObject> ref(target);
  auto tween = target->GetWorld().Tweens().To<Vector3>(LocalPositionOf(ref), SetLocalPositionOf(ref), end, duration);
  return Bind(tween, target, std::move(onComplete));
}

TweenHandle LocalMoveY(GameObject* target, float y, float duration, Callback onComplete) {
  if (!target) return nullptr;
  Ref<GameObject> ref(target);
  auto tween = target->GetWorld().Tweens().To<float>([ref] { return ref ? ref->transform().LocalPosition().y : 0.0f; },
                                                     [ref](const float& v) {
                                                       if (GameObject* o = ref.Get()) {
                                                         // The position is read back at each write instead of
                                                         // being captured once, which is what preserves x and
                                                         // z set by other code between frames.
                                                         Vector3 p = o->transform().LocalPosition();
                                                         o->transform().SetLocalPosition({p.x, v, p.z});
                                                       }
                                                     },
                                                     y, duration);
  return Bind(tween, target, std::move(onComplete));
}

TweenHandle Scale(GameObject* target, Vector3 end, float duration, Callback onComplete) {
  if (!target) return nullptr;
  Ref<GameObject> ref(target);
  auto tween = target->GetWorld().Tweens().To<Vector3>(
      [ref] {
        // With the object gone the getter falls back to the neutral scale of one, where the
        // position getters fall back to zero.
        return ref ? ref->transform().LocalScale() : Vector3{1, 1, 1};
      },
      [ref](const Vector3& v) {
        if (GameObject* o = ref.Get()) o->transform().SetLocalScale(v);
      },
      end, duration);
  return Bind(tween, target, std::move(onComplete));
}

TweenHandle PunchScale(GameObject* target, Vector3 punch, float duration, int vibrato, float elasticity,
                       Callback onComplete) {
  if (!target) return nullptr;
  Ref<GameObject> ref(target);
  auto tween = target->GetWorld().Tweens().Punch<Vector3>(
      [ref] {
        return ref ? ref->transform().LocalScale() : Vector3{1, 1, 1};
      },
      [ref](const Vector3& v) {
        if (GameObject* o = ref.Get()) o->transform().SetLocalScale(v);
      },
      punch, PunchSettings{duration, vibrato, elasticity});
  return Bind(tween, target, std::move(onComplete));
}

TweenHandle ShakePosition(GameObject* target, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut, Callback onComplete) {
  if (!target) return nullptr;
  Ref<GameObject> ref(target);
  // The position is converted to and from TweenVec3 because the shake code works on that type. The
  // last setting, true, is turnAboutUp, so the shake also moves the object along z.
  auto tween = target->GetWorld().Tweens().Shake(
      [ref] {
        Vector3 p = ref ? ref->transform().LocalPosition() : Vector3{};
        return TweenVec3{p.x, p.y, p.z};
      },
      [ref](const TweenVec3& v) {
        if (GameObject* o = ref.Get()) o->transform().SetLocalPosition({v.x, v.y, v.z});
      },
      ShakeSettings{duration, strength, vibrato, randomness, fadeOut, true});
  return Bind(tween, target, std::move(onComplete));
}

int Kill(GameObject* target, bool complete) {
  if (!target) return 0;
  // KeyOf reads the object, so the pointer must still be valid here. Since the key includes the
  // generation, tweens of an earlier object in the same slot do not match.
  return target->GetWorld().Tweens().Kill(KeyOf(target), complete);
}

}  // namespace Engine::Tweens

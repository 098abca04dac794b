// A tween: something that changes over time, driven by the TweenManager. This base
// holds what every tween shares (timing, loops, callbacks, its target and how it is
// killed); Tweener<T> drives one value along a path and Sequence drives other tweens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/tween/ease.h"

namespace Engine {

class TweenManager;
class Sequence;

// Identifies what a tween animates, for TweenManager::Kill(target). Any stable number
// will do (an object id, or a component's address through TargetKeyOf); 0 means none.
using TweenTargetKey = std::uint64_t;

inline TweenTargetKey TargetKeyOf(const void* object) {
  return static_cast<TweenTargetKey>(reinterpret_cast<std::uintptr_t>(object));
}

// Tells whether the target still exists. Once it reads false the tween is killed on its
// next effective update without completing (weak-handle semantics).
using TweenAlive = std::function<bool()>;
using TweenCallback = std::function<void()>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Options. Each returns this tween so they chain: t->SetEase(..)->OnComplete(..).
  std::shared_ptr<Tween> SetDelay(float seconds);
  std::shared_ptr<Tween> SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // true: advanced by unscaled (real) time, so it runs while the time scale is 0.
  // Has no effect on a tween inside a sequence; the sequence's own setting decides.
  std::shared_ptr<Tween> SetUpdate(bool independent);
  // Number of passes, each restarting from the start; -1 loops forever (never completes).
  std::shared_ptr<Tween> SetLoops(int loops);
  std::shared_ptr<Tween> SetTarget(TweenTargetKey target, TweenAlive alive = {});

  // Each replaces the previous callback of its kind. Order within an update:
  // OnStart (first effective update), value applied, OnUpdate, OnStepComplete (per
  // finished pass), OnComplete; OnKill whenever the tween dies, however that happens.
  std::shared_ptr<Tween> OnStart(TweenCallback callback);
  std::shared_ptr<Tween> OnUpdate(TweenCallback callback);
  std::shared_ptr<Tween> OnStepComplete(TweenCallback callback);
  std::shared_ptr<Tween> OnComplete(TweenCallback callback);
  std::shared_ptr<Tween> OnKill(TweenCallback callback);

  // Stops the tween. complete = true first jumps a finite tween to its end and calls
  // OnComplete; an infinite one is just killed. Called from inside the manager's update
  // (from a callback) it stops the tween at once but the kill itself (the jump,
  // OnComplete, OnKill) runs when the manager's loop ends. Safe on a dead tween.
  void Kill(bool complete = false);

  bool IsAlive() const { return _state == State::Alive; }
  bool IsComplete() const { return _complete; }
  bool HasStarted() const { return _started; }
  bool IsIndependent() const { return _independent; }
  bool IsNested() const { return _nested; }
  bool IsInfinite() const { return RunsForever(); }
  int Loops() const { return _loops; }
  int CompletedLoops() const { return _completedLoops; }
  float Duration() const { return _duration; }
  float Delay() const { return _delay; }
  Ease GetEase() const { return _ease; }
  float Overshoot() const { return _overshoot; }
  TweenTargetKey Target() const { return _target; }
  // Time spent since creation, delay included, all passes counted.
  double Position() const { return _position; }
  // Delay plus every pass; for an infinite tween, delay plus one pass.
  double FullDuration() const;

 protected:
  Tween(TweenManager* manager, float duration);

  // Reads what the tween needs from its target at its first effective update; false
  // when that failed (the tween has then been killed).
  virtual bool Startup() = 0;
  // Brings the current pass forward to `passTime` (0..Duration()).
  virtual void PlayPassTo(double passTime) = 0;
  // Called between passes of a looping tween, before the next pass plays.
  virtual void BeginNextPass() {}
  // Puts the target back as it was when this tween first started (sequence restarts).
  virtual void RewindValues() {}
  // Called once when the tween dies, before its OnKill.
  virtual void OnDied() {}

  void SetDuration(float seconds) { _duration = seconds; }
  bool IsLocked() const { return _started || _nested || _state != State::Alive; }
  // Runs a user callback; what it throws is reported and swallowed.
  void Fire(const TweenCallback& callback, std::string_view what);
  void ReportError(std::string_view message) const;
  // Asks the alive predicate; a throwing predicate counts as a dead target.
  bool TargetIsAlive();
  // Kills the tween now: OnDied, then OnKill.
  void Die();

 private:
  friend class TweenManager;
  friend class Sequence;

  enum class State { Alive, KillPending, Dead };

  // Moves the tween to `position` (never backwards) and fires what that passes.
  void GotoPosition(double position);
  // Advance by one frame's delta; deltas too small to matter are skipped entirely.
  void Advance(double delta);
  void ExecuteKill(bool complete);
  void JumpToEnd();
  // Back to the beginning, keeping the start values captured on the first pass.
  void Rewind();
  void MarkNested() { _nested = true; }
  // The manager is going away: the tween dies without any callback.
  virtual void Detach();
  // A zero-duration tween has exactly one pass whatever its loops say.
  bool RunsForever() const { return _loops < 0 && _duration > 0.0f; }
  int PassCount() const { return _duration > 0.0f ? _loops : 1; }
  int PassesReachedAt(double timeAfterDelay) const;

  TweenManager* _manager;
  float _duration;
  float _delay = 0.0f;
  Ease _ease = kDefaultEase;
  float _overshoot = kDefaultOvershoot;
  bool _independent = false;
  int _loops = 1;
  TweenTargetKey _target = 0;
  TweenAlive _alive;

  TweenCallback _onStart;
  TweenCallback _onUpdate;
  TweenCallback _onStepComplete;
  TweenCallback _onComplete;
  TweenCallback _onKill;

  State _state = State::Alive;
  bool _nested = false;
  bool _started = false;
  bool _complete = false;
  bool _completeFired = false;
  int _completedLoops = 0;
  double _position = 0.0;
};

using TweenHandle = std::shared_ptr<Tween>;

}  // namespace Engine

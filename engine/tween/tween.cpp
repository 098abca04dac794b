#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>

#include "engine/tween/tween_manager.h"

namespace Engine {

namespace {

// Frame deltas below this are treated as "no time passed": such an update reads,
// writes and calls nothing, so a tween made while time is stopped does not start.
constexpr double kMinEffectiveDelta = 1e-6;
// Frame deltas arrive as floats whose sum drifts from the float duration by rounding;
// a tween this close to the end of a pass counts as having reached it, so it finishes
// in the frame its duration covers rather than one frame late.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

Tween::Tween(TweenManager* manager, float duration) : _manager(manager), _duration(std::max(duration, 0.0f)) {}

std::shared_ptr<Tween> Tween::SetDelay(float seconds) {
  if (IsLocked()) {
    ReportError("A tween's delay cannot change once it has started or joined a sequence; the change is ignored.");
  } else {
    _delay = std::max(seconds, 0.0f);
  }
  return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetEase(Ease ease, float overshoot) {
  _ease = ease;
  _overshoot = overshoot;
  return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetUpdate(bool independent) {
  _independent = independent;
  return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetLoops(int loops) {
  if (IsLocked()) {
    ReportError("A tween's loops cannot change once it has started or joined a sequence; the change is ignored.");
  } else {
    _loops = loops < 0 ? -1 : std::max(loops, 1);
  }
  return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetTarget(TweenTargetKey target, TweenAlive alive) {
  _target = target;
  _alive = std::move(alive);
  return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnStart(TweenCallback callback) {
  _onStart = std::move(callback);
  return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnUpdate(TweenCallback callback) {
  _onUpdate = std::move(callback);
  return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnStepComplete(TweenCallback callback) {
  _onStepComplete = std::move(callback);
  return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnComplete(TweenCallback callback) {
  _onComplete = std::move(callback);
  return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnKill(TweenCallback callback) {
  _onKill = std::move(callback);
  return shared_from_this();
}

double Tween::FullDuration() const {
  const int passes = RunsForever() ? 1 : PassCount();
  return static_cast<double>(_delay) + static_cast<double>(_duration) * passes;
}

void Tween::Kill(bool complete) {
  if (_state != State::Alive) return;
  if (_nested) {
    ReportError("A tween inside a sequence cannot be killed on its own; kill the sequence instead.");
    return;
  }
  if (_manager != nullptr && _manager->IsUpdating()) {
    // The manager is walking its list: stop this tween now, finish the kill after.
    _state = State::KillPending;
    _manager->DeferKill(shared_from_this(), complete);
    return;
  }
  ExecuteKill(complete);
}

void Tween::ExecuteKill(bool complete) {
  if (_state == State::Dead) return;
  _state = State::Alive;  // a deferred kill may still run the completion callbacks
  if (complete && !RunsForever()) {
    JumpToEnd();
    if (_state != State::Alive) return;
  }
  Die();
}

void Tween::JumpToEnd() {
  if (_completeFired) return;
  if (_complete) {
    // Reached the end in the update that asked for this kill; only OnComplete is owed.
    _completeFired = true;
    Fire(_onComplete, "OnComplete");
    return;
  }
  GotoPosition(FullDuration());
}

void Tween::Advance(double delta) {
  if (!(delta >= kMinEffectiveDelta)) return;
  GotoPosition(_position + delta);
}

int Tween::PassesReachedAt(double timeAfterDelay) const {
  if (_duration <= 0.0f) return 1;
  const double passes = std::floor((timeAfterDelay + kTimeTolerance) / static_cast<double>(_duration));
  const double cap = RunsForever() ? static_cast<double>(std::numeric_limits<int>::max()) : _loops;
  return static_cast<int>(std::min(passes, cap));
}

void Tween::GotoPosition(double position) {
  if (_state != State::Alive || _complete) return;
  if (!RunsForever() && position >= FullDuration() - kTimeTolerance) position = FullDuration();
  if (position < _position) return;
  _position = position;

  const double delay = _delay;
  const bool reached = position > delay || (position == delay && _duration <= 0.0f);
  if (!reached) return;
  if (!TargetIsAlive()) {
    Die();
    return;
  }
  if (!_started) {
    if (!Startup()) return;
    _started = true;
    Fire(_onStart, "OnStart");
    if (_state != State::Alive) return;
  }

  const double timeAfterDelay = position - delay;
  const int passesReached = PassesReachedAt(timeAfterDelay);
  int passesFinished = 0;
  while (_completedLoops < passesReached) {
    const bool lastPass = !RunsForever() && _completedLoops + 1 >= PassCount();
    if (!lastPass) {
      PlayPassTo(_duration);
      if (_state != State::Alive) return;
    }
    ++_completedLoops;
    ++passesFinished;
    if (lastPass) break;
    BeginNextPass();
    if (_state != State::Alive) return;
  }
  _complete = !RunsForever() && _completedLoops >= PassCount();
  const double passTime =
      _complete ? _duration : std::max(timeAfterDelay - static_cast<double>(_completedLoops) * _duration, 0.0);

  PlayPassTo(passTime);
  if (_state != State::Alive) return;
  Fire(_onUpdate, "OnUpdate");
  if (_state != State::Alive) return;
  for (int i = 0; i < passesFinished; ++i) {
    Fire(_onStepComplete, "OnStepComplete");
    if (_state != State::Alive) return;
  }
  if (!_complete) return;
  _completeFired = true;
  Fire(_onComplete, "OnComplete");
  if (_state != State::Alive) return;
  // Finished tweens are removed; one inside a sequence lives as long as the sequence.
  if (!_nested) Die();
}

void Tween::Rewind() {
  if (_state != State::Alive) return;
  if (_started) RewindValues();
  _position = 0.0;
  _completedLoops = 0;
  _complete = false;
  _completeFired = false;
}

void Tween::Die() {
  if (_state == State::Dead) return;
  _state = State::Dead;
  OnDied();
  Fire(_onKill, "OnKill");
}

void Tween::Detach() {
  _manager = nullptr;
  _state = State::Dead;
}

bool Tween::TargetIsAlive() {
  if (!_alive) return true;
  try {
    return _alive();
  } catch (const std::exception& e) {
    ReportError(std::string("A tween's target check threw (") + e.what() + "); the tween is killed.");
  } catch (...) {
    ReportError("A tween's target check threw; the tween is killed.");
  }
  return false;
}

void Tween::Fire(const TweenCallback& callback, std::string_view what) {
  if (!callback) return;
  // A copy, so a callback that replaces itself does not destroy the code that runs.
  const TweenCallback call = callback;
  try {
    call();
  } catch (const std::exception& e) {
    ReportError(std::string("A tween's ") + std::string(what) + " callback threw (" + e.what() +
                "); the tween goes on.");
  } catch (...) {
    ReportError(std::string("A tween's ") + std::string(what) + " callback threw; the tween goes on.");
  }
}

void Tween::ReportError(std::string_view message) const {
  if (_manager != nullptr) {
    _manager->ReportError(message);
    return;
  }
  std::fprintf(stderr, "tween: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace Engine

#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

TweenManager::TweenManager() : _random(MakeSeededTweenRandom()) {}

TweenManager::~TweenManager() {
  for (const TweenHandle& tween : _tweens) tween->Detach();
}

TweenHandle TweenManager::Shake(TweenGetter<TweenVec3> get, TweenSetter<TweenVec3> set, const ShakeSettings& settings) {
  // The source is looked up at startup, so SetRandom also affects shakes already made.
  auto build = [this, settings](const TweenVec3& rest) { return ShakePath(rest, settings, _random); };
  return Register(std::make_shared<Tweener<TweenVec3>>(this, std::move(get), std::move(set), std::move(build),
                                                       settings.duration, Ease::Linear));
}

std::shared_ptr<Sequence> TweenManager::CreateSequence() { return Register(std::make_shared<Sequence>(this)); }

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  if (_updating) {
    ReportError("The tween manager was asked to update from inside its own update; the call is ignored.");
    return;
  }
  if (_skipRealDelta) {
    unscaledDelta = 0;
    _skipRealDelta = false;
  }
  _updating = true;
  // Only the tweens present now: those created by callbacks wait for the next frame.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    const TweenHandle tween = _tweens[i];  // a copy: callbacks may grow the list
    if (!tween->IsAlive() || tween->IsNested()) continue;
    tween->Advance(tween->IsIndependent() ? unscaledDelta : scaledDelta);
  }
  _updating = false;
  RunDeferredKills();
  Sweep();
}

int TweenManager::Kill(TweenTargetKey target, bool complete) {
  if (target == 0) return 0;
  // A snapshot: completing a tween runs callbacks that may create or kill others.
  const std::vector<TweenHandle> snapshot = _tweens;
  int killed = 0;
  for (const TweenHandle& tween : snapshot) {
    if (!tween->IsAlive() || tween->IsNested() || tween->Target() != target) continue;
    tween->Kill(complete);
    ++killed;
  }
  if (!_updating) Sweep();
  return killed;
}

int TweenManager::KillAll(bool complete) {
  const std::vector<TweenHandle> snapshot = _tweens;
  int killed = 0;
  for (const TweenHandle& tween : snapshot) {
    if (!tween->IsAlive() || tween->IsNested()) continue;
    tween->Kill(complete);
    ++killed;
  }
  if (!_updating) Sweep();
  return killed;
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(
      _tweens.begin(), _tweens.end(), [](const TweenHandle& tween) { return tween->IsAlive() && !tween->IsNested(); }));
}

void TweenManager::SetApplicationPaused(bool paused) {
  if (_paused && !paused) _skipRealDelta = true;
  _paused = paused;
}

void TweenManager::SetErrorSink(ErrorSink sink) { _errorSink = std::move(sink); }

void TweenManager::SetRandom(TweenRandom random) { _random = random ? std::move(random) : MakeSeededTweenRandom(); }

void TweenManager::DeferKill(TweenHandle tween, bool complete) {
  _deferredKills.emplace_back(std::move(tween), complete);
}

void TweenManager::RunDeferredKills() {
  // In request order. Kills asked for from these callbacks run at once (the loop is
  // over), so this normally takes one round.
  while (!_deferredKills.empty()) {
    auto batch = std::move(_deferredKills);
    _deferredKills.clear();
    for (auto& [tween, complete] : batch) tween->ExecuteKill(complete);
  }
}

void TweenManager::ReportError(std::string_view message) const {
  if (_errorSink) {
    _errorSink(message);
    return;
  }
  std::fprintf(stderr, "tween: %.*s\n", static_cast<int>(message.size()), message.data());
}

void TweenManager::Sweep() {
  std::erase_if(_tweens, [](const TweenHandle& tween) { return !tween->IsAlive() || tween->IsNested(); });
}

}  // namespace Engine

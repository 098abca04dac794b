// Owns and drives every running tween. The engine calls Update once per frame, at the
// end of the Update stage, with that frame's scaled and unscaled deltas; the manager
// knows no clock of its own.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tween/punch.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shake.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_random.h"
#include "engine/tween/tweener.h"

namespace Engine {

class TweenManager {
 public:
  // Receives one sentence per problem a tween ran into (a throwing callback, a getter
  // that failed); the tweens themselves go on or die quietly.
  using ErrorSink = std::function<void(std::string_view message)>;

  TweenManager();
  // Tweens still running die without any callback; handles to them stay safe to use.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // A tween from the value `get` reads at startup to `end`.
  template <class T>
  TweenHandle To(TweenGetter<T> get, TweenSetter<T> set, const std::type_identity_t<T>& end, float duration) {
    auto build = [end, duration](const T&) { return std::vector<PathSegment<T>>{{end, duration}}; };
    return Register(std::make_shared<Tweener<T>>(this, std::move(get), std::move(set), std::move(build), duration));
  }

  // Swings the value out by `punch` and back around its start (see punch.h); OutQuad
  // per swing whatever SetEase says. Ends exactly on the start value.
  template <class T>
  TweenHandle Punch(TweenGetter<T> get, TweenSetter<T> set, const std::type_identity_t<T>& punch,
                    const PunchSettings& settings) {
    auto build = [punch, settings](const T& rest) { return PunchPath(rest, punch, settings); };
    return Register(std::make_shared<Tweener<T>>(this, std::move(get), std::move(set), std::move(build),
                                                 settings.duration, Ease::OutQuad));
  }

  // Jumps the position between random points around its start (see shake.h); linear
  // per segment whatever SetEase says. Ends exactly on the start value. The random
  // points are drawn at startup from this manager's random source.
  TweenHandle Shake(TweenGetter<TweenVec3> get, TweenSetter<TweenVec3> set, const ShakeSettings& settings);

  std::shared_ptr<Sequence> CreateSequence();

  // Advances every tween: independent ones by `unscaledDelta`, the rest by
  // `scaledDelta`. Tweens created meanwhile (from callbacks) first move next frame.
  void Update(float scaledDelta, float unscaledDelta);

  // The application went to the background (true) or came back (false). Real time spent
  // away does not count for independent tweens: the first update after coming back moves
  // them by nothing, as the frame it ends spans the time away.
  void SetApplicationPaused(bool paused);

  // Kills every running top-level tween or sequence whose target is `target` (tweens
  // inside sequences are not matched); see Tween::Kill for `complete`. Returns how many.
  int Kill(TweenTargetKey target, bool complete = false);
  int KillAll(bool complete = false);

  // Running top-level tweens and sequences.
  int ActiveCount() const;

  // Replaces the default, which prints to stderr.
  void SetErrorSink(ErrorSink sink);
  // Replaces the default fixed-seed source used by shakes.
  void SetRandom(TweenRandom random);

  bool IsUpdating() const { return _updating; }

 private:
  friend class Tween;

  template <class T>
  std::shared_ptr<T> Register(std::shared_ptr<T> tween) {
    _tweens.push_back(tween);
    return tween;
  }
  void DeferKill(TweenHandle tween, bool complete);
  void RunDeferredKills();
  void ReportError(std::string_view message) const;
  // Drops dead and nested tweens from the list; never while the list is being walked.
  void Sweep();

  std::vector<TweenHandle> _tweens;
  std::vector<std::pair<TweenHandle, bool>> _deferredKills;
  bool _updating = false;
  bool _paused = false;
  bool _skipRealDelta = false;
  ErrorSink _errorSink;
  TweenRandom _random;
};

}  // namespace Engine

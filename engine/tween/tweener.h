// A tween that drives one value of type T through a getter/setter pair, so it knows
// nothing of what owns the value. The path is built from the value read at startup.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tween_path.h"

namespace Engine {

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(const T&)>;
// Builds the segments from the start value; called once, at the tween's startup.
template <class T>
using TweenPathBuilder = std::function<std::vector<PathSegment<T>>(const T& start)>;

template <class T>
class Tweener final : public Tween {
 public:
  // `segmentEase` set: every segment uses it and SetEase is overridden (punch, shake).
  // Unset: segments use the tween's own ease.
  Tweener(TweenManager* manager, TweenGetter<T> get, TweenSetter<T> set, TweenPathBuilder<T> buildPath, float duration,
          std::optional<Ease> segmentEase = std::nullopt)
      : Tween(manager, duration),
        _get(std::move(get)),
        _set(std::move(set)),
        _buildPath(std::move(buildPath)),
        _segmentEase(segmentEase) {}

  // Empty until the tween has started.
  const std::optional<TweenPath<T>>& Path() const { return _path; }

 private:
  bool Startup() override {
    try {
      T start = _get();
      std::vector<PathSegment<T>> segments = _buildPath(start);
      _path.emplace(std::move(start), std::move(segments));
      return true;
    } catch (const std::exception& e) {
      FailOnTarget(std::string("reading its start value threw (") + e.what() + ")");
    } catch (...) {
      FailOnTarget("reading its start value threw");
    }
    return false;
  }

  void PlayPassTo(double passTime) override {
    if (passTime >= Duration()) {
      Write(_path->End());
      return;
    }
    Write(_path->ValueAt(passTime, _segmentEase.value_or(GetEase()), Overshoot()));
  }

  void RewindValues() override {
    if (!TargetIsAlive()) {
      Die();
      return;
    }
    Write(_path->Start());
  }

  void Write(const T& value) {
    try {
      _set(value);
    } catch (const std::exception& e) {
      FailOnTarget(std::string("writing its value threw (") + e.what() + ")");
    } catch (...) {
      FailOnTarget("writing its value threw");
    }
  }

  // Like a destroyed target: the tween dies without completing.
  void FailOnTarget(const std::string& what) {
    ReportError("A tween was killed because " + what + ".");
    Die();
  }

  TweenGetter<T> _get;
  TweenSetter<T> _set;
  TweenPathBuilder<T> _buildPath;
  std::optional<Ease> _segmentEase;
  std::optional<TweenPath<T>> _path;
};

}  // namespace Engine

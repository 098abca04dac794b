// Easing curves: map a tween's normalised time to its progress between start and end.
#pragma once

namespace Engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InBack,
  OutBack,
};

// Tweens ease with OutQuad unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the Back curves pull past their ends (about 10% of the distance).
inline constexpr float kDefaultOvershoot = 1.70158f;

// Progress for normalised time t. t <= 0 gives exactly 0 and t >= 1 exactly 1, so a
// finished tween lands on its end value however the curve's arithmetic rounds.
// The Back curves leave [0, 1] in between; `overshoot` sets by how much.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace Engine

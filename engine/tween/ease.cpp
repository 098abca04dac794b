/*
 * Computes progress with one polynomial per curve, after pinning both ends.
 */
#include "engine/tween/ease.h"

namespace Engine {

float EaseValue(Ease ease, float t, float overshoot) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.0f * t * t;
      const float u = 1.0f - t;
      return 1.0f - 2.0f * u * u;
    }
    case Ease::InBack:
      // With overshoot 1.70158, t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088: a pull
      // back below the start.
      return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
  }
  return t;
}

}  // namespace Engine

/*
 * Tries a fixed series of spots for a new label and plays each one forward in time against the
 * labels still drifting. PlaceScorePopup walks the spots, ClampX holds each within the screen's
 * half width, and ClearOfAll samples both paths and asks LabelsOverlap at every step. Nothing is
 * kept between calls.
 */
#include "game/gameplay/effect_popup_spacing.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/score_effect.h"

namespace Gameplay {
namespace {
constexpr float kClearance = 0.05f;  // world units kept between two plates
constexpr float kCheckStep = 1.0f / 60;
constexpr int kRowsDown = 8;

struct Candidate {
  Engine::Vector3 start;
};

bool ClearOfAll(Engine::Vector3 start, const PopupPlacement& p, const std::vector<const ScoreEffect*>& live,
                double now) {
  for (const ScoreEffect* other : live) {
    double otherEnd = now + other->TimeLeft();
    double end = std::min(otherEnd, now + p.lifetime);
    // Only the time both labels are alive counts. The 1e-9 keeps rounding in the summed steps from
    // losing the last sample.
    for (double t = now; t <= end + 1e-9; t += kCheckStep) {
      Engine::Vector3 mine = start;
      mine.y -= ScoreEffect::DriftAt(static_cast<float>(t - now));
      if (LabelsOverlap(mine, p.labelSize, other->PositionAt(t), other->LabelSize())) return false;
    }
  }
  return true;
}

float ClampX(float x, const PopupPlacement& p) {
  if (!(p.halfScreenWidth > 0)) return x;
  float room = p.halfScreenWidth - 0.5f * p.labelSize.x;
  // A label wider than the screen is centred; std::clamp must not get a lower bound above the
  // upper one.
  if (room <= 0) return 0;
  return std::clamp(x, -room, room);
}
}  // namespace

bool LabelsOverlap(Engine::Vector3 a, Engine::Vector2 sizeA, Engine::Vector3 b, Engine::Vector2 sizeB) {
  float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
  return dx < 0.5f * (sizeA.x + sizeB.x) + kClearance && dy < 0.5f * (sizeA.y + sizeB.y) + kClearance;
}

Engine::Vector3 PlaceScorePopup(const PopupPlacement& p, const std::vector<const ScoreEffect*>& live, double now) {
  const float rowStep = p.labelSize.y + kClearance;
  const float sideStep = p.labelSize.x + kClearance;
  Engine::Vector3 under = p.targetCentre;
  under.y -= 0.5f * p.tileSize.y + 0.5f * p.labelSize.y + kClearance;
  // Straight down first: the labels of a chain read as a column under it.
  Engine::Vector3 last = under;
  // Middle, left, then right, eight rows each: 24 tries at most.
  for (float side : {0.0f, -1.0f, 1.0f}) {
    for (int row = 0; row < kRowsDown; ++row) {
      Engine::Vector3 start{ClampX(under.x + side * sideStep, p), under.y - row * rowStep, under.z};
      if (ClearOfAll(start, p, live, now)) return start;
      last = start;
    }
  }
  return last;  // a crowd no board makes; the last place tried
}

}  // namespace Gameplay

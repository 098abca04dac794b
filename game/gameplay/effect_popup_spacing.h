#pragma once
// Where a merge's points pop-up starts, so that the pop-ups of a chain never
// cover one another: just under the target's tile (its digits stay clear),
// moved a label further down, then sideways, until all along its drift it
// meets no pop-up still drifting; and never past the screen's sides.
#include <vector>

#include "engine/core/math.h"

namespace Gameplay {

class ScoreEffect;

struct PopupPlacement {
  Engine::Vector3 targetCentre;  // world
  Engine::Vector2 tileSize;      // world
  Engine::Vector2 labelSize;     // the new pop-up's plate, world
  float lifetime = 1;            // seconds the new pop-up lives
  float halfScreenWidth = 0;     // world; 0 does not limit
};

// The start of the new pop-up, given the pop-ups alive now (`now` is the game time).
Engine::Vector3 PlaceScorePopup(const PopupPlacement& placement, const std::vector<const ScoreEffect*>& live,
                                double now);

// Whether two label plates centred at a and b, of these sizes, cover each other.
bool LabelsOverlap(Engine::Vector3 a, Engine::Vector2 sizeA, Engine::Vector3 b, Engine::Vector2 sizeB);

}  // namespace Gameplay

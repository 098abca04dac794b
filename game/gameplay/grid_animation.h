#pragma once
// The board's animation layer. Completes every merge the board announces:
// plays the combo's sound, pulses the target, flies the joined numbers into
// it, books the points with a pop-up and a burst, shakes the board and hands
// the target back. Also lifts the board after landings and merges, bursts the
// cells a clearance removes and shows the new-best banner.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/gameplay/effect.h"

namespace Engine {
class UIRect;
}

namespace Gameplay {

class Cell;
class Number;
class ScoreEffect;
class Grid;
class Score;
class GameController;
class EffectController;

class GridAnimation : public Engine::ComponentOf<GridAnimation> {
 public:
  Engine::Ref<Gameplay::Grid> Grid;
  Engine::Ref<Gameplay::Score> Score;
  Engine::Ref<Gameplay::EffectController> EffectController;
  Engine::Ref<Gameplay::GameController> GameController;
  // The interface element the new-best banner hangs under (the score, the
  // lowest of the top row): the interface is drawn over the board's sprites,
  // so a banner behind it would lose letters. Without one it goes half a
  // unit under the top of the screen.
  Engine::Ref<Engine::UIRect> BannerUnder;
  static constexpr auto SceneFields =
      Engine::Fields(&GridAnimation::Grid, &GridAnimation::Score, &GridAnimation::EffectController,
                     &GridAnimation::GameController, &GridAnimation::BannerUnder);

  void Start() override;
  int MovingCellCount() const { return _movingCellCount; }
  int ComboCount() const { return _comboCount; }

 private:
  void onNumberMerged(const std::vector<Engine::Vector2Int>& indexes, Engine::Vector2Int targetIndex);
  void onNumberShootEnd();
  void onNumberDestroyed(Cell* cell);
  void onBreakBestScore(int score);
  void pushUpGrid(float force);
  void shakeBoard();
  Effect* createEffect(Effect::Type type);
  void burstAt(const Cell& cell);
  // How far the target's scale springs out while it absorbs its group.
  float pulseAmount() const;
  Engine::Vector3 bannerPlace(const Effect& banner) const;
  // Where a merge's points pop-up starts (see effect_popup_spacing.h).
  Engine::Vector3 popupStart(const ScoreEffect& popup, const Number& target, int gained) const;

  int _comboCount = 0;
  int _movingCellCount = 0;
  // Where the board rests between shakes, and the shake now running.
  Engine::Vector3 _boardRest;
  Engine::TweenHandle _shake;
};

}  // namespace Gameplay

#pragma once
// Completes every merge the board announces: books the points, flies the
// joined numbers into their target, removes them and hands the target back
// to the board.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace Gameplay {

class Grid;
class Score;
class GameController;

class GridAnimation : public Engine::ComponentOf<GridAnimation> {
 public:
  Engine::Ref<Gameplay::Grid> Grid;
  Engine::Ref<Gameplay::Score> Score;
  Engine::Ref<Gameplay::GameController> GameController;
  static constexpr auto SceneFields =
      Engine::Fields(&GridAnimation::Grid, &GridAnimation::Score, &GridAnimation::GameController);

  void Start() override;
  int MovingCellCount() const { return _movingCellCount; }
  int ComboCount() const { return _comboCount; }

 private:
  void onNumberMerged(const std::vector<Engine::Vector2Int>& indexes, Engine::Vector2Int targetIndex);
  void onNumberShootEnd();
  void pushUpGrid(float force);
  void shakeBoard();

  int _comboCount = 0;
  int _movingCellCount = 0;
  // Where the board rests between shakes, and the shake now running.
  Engine::Vector3 _boardRest;
  Engine::TweenHandle _shake;
};

}  // namespace Gameplay

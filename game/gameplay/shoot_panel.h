#pragma once
// The launch strip under the board: one cell per column, of which the one
// under the aimed column shows the number about to be shot.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {
class SpriteRenderer;
}

namespace Gameplay {

class Grid;
class CellNumber;

class ShootPanel : public Engine::ComponentOf<ShootPanel> {
 public:
  Engine::Ref<Gameplay::Grid> Grid;
  Engine::Ref<Engine::SpriteRenderer> Renderer;
  Engine::Ref<CellNumber> CellTemplate;
  static constexpr auto SceneFields =
      Engine::Fields(&ShootPanel::Grid, &ShootPanel::Renderer, &ShootPanel::CellTemplate);

  void Init(int column);
  void UpdateIndex(int index, int number);
  int CurrentIndex() const { return _currentIndex; }
  int CurrentNumber() const { return _currentNumber; }
  const std::vector<Engine::Ref<CellNumber>>& Cells() const { return _cells; }

 private:
  std::vector<Engine::Ref<CellNumber>> _cells;
  int _currentIndex = 0;
  int _currentNumber = 0;
};

}  // namespace Gameplay

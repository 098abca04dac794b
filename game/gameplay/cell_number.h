#pragma once
// One cell of the launch strip: blank, or showing the number about to be shot.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/gameplay/cell.h"

namespace Engine {
class TextRenderer;
}

namespace Gameplay {

class CellNumber : public Engine::ComponentOf<CellNumber> {
 public:
  Engine::Ref<Engine::TextRenderer> NumberText;
  Engine::Ref<Gameplay::Cell> Cell;
  static constexpr auto SceneFields = Engine::Fields(&CellNumber::NumberText, &CellNumber::Cell);

  void Init(Vector2 size);
  // 0 blanks the cell.
  void UpdateNumber(int number);
  int Shown() const { return _shown; }

 private:
  int _shown = 0;
};

}  // namespace Gameplay

#pragma once
// One cell of the launch strip: blank, or showing the number about to be shot.
#include "engine/core/component.h"
#include "engine/core/math.h"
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

  // How a blank cell is tinted: a ghost of a tile over the strip.
  static constexpr Engine::Color kBlankTint{1, 1, 1, 0.12f};

  void Init(Vector2 size);
  // 0 blanks the cell.
  void UpdateNumber(int number);
  int Shown() const { return _shown; }

 private:
  int _shown = 0;
};

}  // namespace Gameplay

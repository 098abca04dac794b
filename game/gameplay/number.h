#pragma once
// A numbered cell: its value, drawn as text over a tinted sprite.
#include <functional>

#include "engine/tween/tween.h"
#include "game/gameplay/cell.h"

namespace Engine {
class TextRenderer;
}

namespace Gameplay {

class Number : public Engine::ComponentOf<Number, Cell> {
 public:
  Engine::Ref<Engine::TextRenderer> TextRenderer;
  static constexpr auto SceneFields = Engine::Fields(Cell::SceneFields, &Number::TextRenderer);

  int Value() const { return _number; }
  void SetValue(int value) {
    _number = value;
    updateRenderer();
  }
  // Doubles the value.
  void NextNumber();
  // Slides to a local position; the callback runs when it arrives (not if
  // the number is destroyed or sent elsewhere on the way). A new move
  // replaces the one in progress, so a number never runs two arrivals.
  void MoveTo(Engine::Vector3 target, float time, std::function<void()> callback = {});
  void updateRenderer();

  static Engine::Color GetColorByNumber(int number);
  static const std::string& GetSpriteByNumber(int number);
  static Engine::Color GetTextColorByNumber(int number);

 private:
  int _number = 2;
  Engine::TweenHandle _move;
};

// Keeps a cell's digits inside their tile: text wider than about nine tenths
// of the cell shrinks to fit (1073741824 on a tile included).
void FitTextToCell(Engine::TextRenderer& text, Vector2 cellSize);

}  // namespace Gameplay

#pragma once
// A numbered cell: its value, drawn as text over a tinted sprite.
#include <functional>

#include "engine/tween/tween.h"
#include "game/gameplay/cell.h"

namespace Engine {
class TextRenderer;
class SpriteRenderer;
}  // namespace Engine

namespace Gameplay {

// The drawing order of a number's tile, rings and digits: at rest, and while
// it flies into a merge's target, under every number at rest (the target is
// read above what flies into it).
struct NumberDrawOrder {
  int tile, mark, digits;
};
inline constexpr NumberDrawOrder kRestingNumberOrder{2, 3, 4};
inline constexpr NumberDrawOrder kFlyingNumberOrder{0, 1, 1};

class Number : public Engine::ComponentOf<Number, Cell> {
 public:
  Engine::Ref<Engine::TextRenderer> TextRenderer;
  Engine::Ref<Engine::SpriteRenderer> Mark;  // the rings of a value past 512
  static constexpr auto SceneFields = Engine::Fields(Cell::SceneFields, &Number::TextRenderer, &Number::Mark);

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
  void SetDrawOrder(NumberDrawOrder order);

  static Engine::Color GetColorByNumber(int number);
  static const std::string& GetSpriteByNumber(int number);
  static Engine::Color GetTextColorByNumber(int number);

 private:
  int _number = 2;
  Engine::TweenHandle _move;
};

// Keeps a cell's digits inside their tile and its rings: text wider than
// `share` of the cell shrinks to fit.
void FitTextToCell(Engine::TextRenderer& text, Vector2 cellSize, float share = 0.9f);

}  // namespace Gameplay

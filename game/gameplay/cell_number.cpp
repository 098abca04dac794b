/*
 * Shows a number on a strip cell through its text, tint and sprite, or blanks it for 0; Init sizes
 * the parts and leaves the cell blank.
 */
#include "game/gameplay/cell_number.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/number.h"

namespace Gameplay {

void CellNumber::Init(Vector2 size) {
  if (Cell) Cell->Init({0, 0}, size);
  if (auto* text = NumberText.Get()) FitTextToCell(*text, size);
  UpdateNumber(0);
}

void CellNumber::UpdateNumber(int number) {
  _shown = number;
  Engine::SpriteRenderer* sprite = Cell ? Cell->Renderer.Get() : nullptr;
  Engine::TextRenderer* text = NumberText.Get();
  if (number == 0) {
    // The text object is switched off with its old string still in it; the next non-zero number
    // switches it on and overwrites the string.
    if (text) text->gameObject()->SetActive(false);
    if (sprite) {
      sprite->Tint = {1, 1, 1, 1};
      sprite->Sprite = Number::GetSpriteByNumber(0);
    }
    return;
  }
  if (text) {
    text->gameObject()->SetActive(true);
    text->Text = std::to_string(number);
    text->Tint = Number::GetTextColorByNumber(number);
  }
  if (sprite) {
    sprite->Tint = Number::GetColorByNumber(number);
    sprite->Sprite = Number::GetSpriteByNumber(number);
  }
}

}  // namespace Gameplay

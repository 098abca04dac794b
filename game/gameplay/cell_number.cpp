/*
 * Paints a launch strip cell through two optional parts, a sprite and a text, skipping whichever
 * is not set; Init sizes them and ends blank, and UpdateNumber repaints both on each call.
 */
#include "game/gameplay/cell_number.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/number.h"
#include "game/gameplay/number_look.h"

namespace Gameplay {

void CellNumber::Init(Vector2 size) {
  if (Cell) Cell->Init({0, 0}, size);
  if (auto* text = NumberText.Get()) FitTextToCell(*text, size);
  UpdateNumber(0);
}

void CellNumber::UpdateNumber(int number) {
  // Recorded before the parts are looked up, so Shown() is right even with neither set.
  _shown = number;
  Engine::SpriteRenderer* sprite = Cell ? Cell->Renderer.Get() : nullptr;
  Engine::TextRenderer* text = NumberText.Get();
  if (number == 0) {
    if (text) text->gameObject()->SetActive(false);
    if (sprite) {
      // A faint outline of the theme's tile: opaque white would read as a
      // number (two themes have a white 512).
      sprite->Tint = kBlankTint;
      sprite->Sprite = Number::GetSpriteByNumber(0);
    }
    return;
  }
  if (text) {
    // Undoes the hiding a blank does: going 0 to 8 must switch the label back on.
    text->gameObject()->SetActive(true);
    text->Text = TileLabel(number);
    // Without a cell the label is fitted to a 1 by 1 square.
    FitTextToCell(*text, Cell ? Cell->Size() : Vector2{1, 1}, DigitShareFor(0));
    text->Tint = Number::GetTextColorByNumber(number);
  }
  if (sprite) {
    sprite->Tint = Number::GetColorByNumber(number);
    sprite->Sprite = Number::GetSpriteByNumber(number);
  }
}

}  // namespace Gameplay

/*
 * Keeps a cell's text, tint and sprite in step with its value, and runs its slide. Changes of
 * value end in updateRenderer, which reads the theme current at that moment, so a later theme
 * switch shows only after another call.
 */
#include "game/gameplay/number.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/node_tweens.h"
#include "game/gameplay/current_theme.h"
#include "game/gameplay/number_look.h"

namespace Gameplay {

void Number::NextNumber() {
  // One doubling, 4 to 8, with no range check: 1073741824 is the last power of two an int holds,
  // so callers must stop there.
  _number <<= 1;
  updateRenderer();
}

void Number::MoveTo(Engine::Vector3 target, float time, std::function<void()> callback) {
  if (_move) _move->Kill();
  _move = Engine::Tweens::LocalMove(gameObject(), target, time, std::move(callback));
}

void Number::updateRenderer() {
  if (auto* text = TextRenderer.Get()) {
    text->Text = std::to_string(_number);
    text->Tint = GetTextColorByNumber(_number);
    FitTextToCell(*text, Size());
  }
  if (auto* sprite = Renderer.Get()) {
    sprite->Sprite = GetSpriteByNumber(_number);
    sprite->Tint = GetColorByNumber(_number);
  }
}

Engine::Color Number::GetColorByNumber(int number) { return ColorFor(CurrentTheme(), number); }
const std::string& Number::GetSpriteByNumber(int number) { return SpriteFor(CurrentTheme(), number); }
Engine::Color Number::GetTextColorByNumber(int number) { return TextColorFor(CurrentTheme(), number); }

void FitTextToCell(Engine::TextRenderer& text, Vector2 cellSize) {
  constexpr float kShare = 0.9f;
  // A cell 2 units wide gives its text a box 1.8 wide.
  text.BoxSize = {kShare * cellSize.x, kShare * cellSize.y};
}

}  // namespace Gameplay

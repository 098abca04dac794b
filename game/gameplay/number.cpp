/*
 * Keeps a number tile's look in step with its value. Setting or doubling the value ends in
 * updateRenderer, which repaints digits, tile and rings from the current theme; a part whose
 * reference is empty is skipped. Movement and drawing order leave the value alone.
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
  // Two calls take 4 to 16, as GrownValue(4, 2) does; the range is not checked here, so
  // FitsAfterMerge must hold beforehand.
  _number <<= 1;
  updateRenderer();
}

void Number::MoveTo(Engine::Vector3 target, float time, std::function<void()> callback) {
  if (_move) _move->Kill();
  _move = Engine::Tweens::LocalMove(gameObject(), target, time, std::move(callback));
}

void Number::updateRenderer() {
  const int trip = LadderTrip(_number);
  if (auto* text = TextRenderer.Get()) {
    text->Text = TileLabel(_number);
    text->Tint = GetTextColorByNumber(_number);
    FitTextToCell(*text, Size(), DigitShareFor(trip));
  }
  if (auto* sprite = Renderer.Get()) {
    sprite->Sprite = GetSpriteByNumber(_number);
    sprite->Tint = GetColorByNumber(_number);
  }
  if (auto* mark = Mark.Get()) {
    // Hidden by its colour alone: a sprite name with nothing behind it would
    // be drawn as a plain rectangle.
    mark->Sprite = MarkSpriteFor(GetSpriteByNumber(_number), trip);
    Engine::Color ink = GetTextColorByNumber(_number);
    mark->Tint = {ink.r, ink.g, ink.b, trip > 0 ? ink.a : 0.0f};
    // The rings take the tile's size to stay aligned with it.
    if (const auto* sprite = Renderer.Get()) mark->Size = sprite->Size;
  }
}

void Number::SetDrawOrder(NumberDrawOrder order) {
  if (auto* sprite = Renderer.Get()) sprite->SortingOrder = order.tile;
  if (auto* mark = Mark.Get()) mark->SortingOrder = order.mark;
  if (auto* text = TextRenderer.Get()) text->SortingOrder = order.digits;
}

// The theme is read at each call, so a painted tile keeps its old look until updateRenderer runs
// again.
Engine::Color Number::GetColorByNumber(int number) { return ColorFor(CurrentTheme(), number); }
const std::string& Number::GetSpriteByNumber(int number) { return SpriteFor(CurrentTheme(), number); }
Engine::Color Number::GetTextColorByNumber(int number) { return TextColorFor(CurrentTheme(), number); }

void FitTextToCell(Engine::TextRenderer& text, Vector2 cellSize, float share) {
  // A 2 by 1 cell with share 0.9 gives a 1.8 by 0.9 box.
  text.BoxSize = {share * cellSize.x, share * cellSize.y};
}

}  // namespace Gameplay

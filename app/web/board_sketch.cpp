/*
 * Paints the scene in layers, each over the last: background, empty slots, number tiles, start
 * buttons. It only reads the world, and it converts positions from the engine's bottom-up screen
 * to the canvas, whose y grows downwards.
 */
#include "app/web/board_sketch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/cell.h"
#include "game/gameplay/current_theme.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/gameplay/number_look.h"

namespace App::Web {
namespace {
using Engine::Web::CanvasRect;

Engine::Rgba8 ToRgba8(const Engine::Color& c) {
  // Clamping comes first because a value outside 0 to 1 would not fit the byte; 0.5 becomes 127.5
  // and rounds to 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The screen rectangle of a box of the given world size centred at a world point,
// in canvas pixels from the top left.
CanvasRect ScreenBox(const Engine::Camera& camera, Engine::Vector3 centre, Engine::Vector2 size, int screenHeight) {
  // Projects two opposite corners and takes their difference as the size. With a screen 800 high,
  // a low y of 200 and a high y of 300, the box starts at 500 and is 100 tall.
  Engine::Vector3 low = camera.WorldToScreenPoint({centre.x - size.x / 2, centre.y - size.y / 2, centre.z});
  Engine::Vector3 high = camera.WorldToScreenPoint({centre.x + size.x / 2, centre.y + size.y / 2, centre.z});
  return {low.x, static_cast<float>(screenHeight) - high.y, high.x - low.x, high.y - low.y};
}

// The fraction is taken off each side: a width of 100 with 0.06 leaves 88, starting 6 further in.
CanvasRect Inset(CanvasRect r, float fraction) {
  const float dx = r.Width * fraction, dy = r.Height * fraction;
  return {r.X + dx, r.Y + dy, r.Width - 2 * dx, r.Height - 2 * dy};
}

void DrawBoard(Engine::World& world, Gameplay::Grid& grid, Engine::Web::WebCanvas& canvas) {
  const Engine::Camera* camera = world.MainCamera();
  if (!camera) return;
  const int screenHeight = world.ScreenSize().y;
  const Data::Theme& theme = Gameplay::CurrentTheme();
  Engine::GameObject* numbers = grid.NumberCellsRoot.Get();
  for (int row = 0; row < grid.Size().y; ++row)
    for (int col = 0; col < grid.Size().x; ++col) {
      Engine::Vector2 local = grid.GetCellPosition(row, col);
      Engine::Vector3 centre =
          numbers ? numbers->transform().TransformPoint({local.x, local.y, 0}) : Engine::Vector3{local.x, local.y, 0};
      // Slots are inset less than the tiles below, so a thin rim of the slot stays visible around
      // a number.
      canvas.FillRect(Inset(ScreenBox(*camera, centre, grid.CellSize(), screenHeight), 0.04f), {255, 255, 255, 24});
    }
  for (Gameplay::Cell* cell : grid.Cells()) {
    auto* number = dynamic_cast<Gameplay::Number*>(cell);
    // Cells of other kinds get no tile, so their place looks like an empty slot.
    if (!number) continue;
    CanvasRect box = ScreenBox(*camera, cell->transform().Position(), grid.CellSize(), screenHeight);
    canvas.FillRect(Inset(box, 0.06f), ToRgba8(Gameplay::ColorFor(theme, number->Value())));
  }
}

void DrawButtons(Engine::World& world, Engine::Web::WebCanvas& canvas) {
  const float screenHeight = static_cast<float>(world.ScreenSize().y);
  for (Engine::UIRect* rect : world.FindObjectsOfType<Engine::UIRect>()) {
    if (rect->Name() != "StartBtn") continue;
    Engine::ScreenRect r = rect->GetScreenRect();
    // The rectangle's y is its bottom edge, so the height is subtracted too: 800 - 100 - 50 puts
    // the top at 650.
    canvas.FillRect({r.x, screenHeight - r.y - r.h, r.w, r.h}, {95, 173, 86, 255});
  }
}
}  // namespace

void DrawBoardSketch(Engine::World& world, Engine::Web::WebCanvas& canvas) {
  canvas.Clear(ToRgba8(Gameplay::CurrentTheme().BackgroundColor));
  auto* controller = world.FindObjectOfType<Gameplay::GameController>();
  // Scenes without a running game skip the board and show the background and any start button.
  if (controller && controller->Grid) DrawBoard(world, *controller->Grid, canvas);
  DrawButtons(world, canvas);
}

}  // namespace App::Web

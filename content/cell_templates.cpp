/*
 * Makes the three objects the board's cells are copied from, each on first request. Every function
 * first looks its template up in the world by name and returns the one found, so building the
 * scene again reuses it. A change made to a returned template therefore reaches all later users of
 * it in that world.
 */
#include "content/cell_templates.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/cell_number.h"
#include "game/gameplay/number.h"

namespace Content {
namespace {
using Engine::GameObject;
using Engine::World;

Engine::TextRenderer* AddText(World& world, GameObject* parent, int sortingOrder) {
  GameObject* text = world.CreateObject("Text", parent);
  auto* t = text->AddComponent<Engine::TextRenderer>();
  t->CharacterSize = 0.42f;
  t->SortingOrder = sortingOrder;
  return t;
}
}  // namespace

// A faint white slot, at 6% alpha. Order -1 puts it over the board's background, which is drawn at
// -2, and under the numbers.
Gameplay::Cell* StaticCellTemplate(World& world) {
  if (GameObject* t = world.FindTemplate("StaticCell")) return t->GetComponent<Gameplay::Cell>();
  GameObject* o = world.CreateTemplate("StaticCell");
  auto* cell = o->AddComponent<Gameplay::Cell>();
  cell->CellType = Gameplay::Cell::Type::STATIC;
  auto* sprite = o->AddComponent<Engine::SpriteRenderer>();
  sprite->Sprite = "cell_slot";
  sprite->Tint = {1, 1, 1, 0.06f};
  sprite->SortingOrder = -1;
  cell->Renderer = sprite;
  // Background slots carry no collider: an empty board sinking past the dead
  // line must not end the run by itself.
  return cell;
}

// Number is a kind of Cell, so one component serves as both, and callers get it as the base type.
Gameplay::Cell* NumberCellTemplate(World& world) {
  if (GameObject* t = world.FindTemplate("NumberCell")) return t->GetComponent<Gameplay::Number>();
  GameObject* o = world.CreateTemplate("NumberCell");
  auto* number = o->AddComponent<Gameplay::Number>();
  number->CellType = Gameplay::Cell::Type::NUMBER;
  auto* sprite = o->AddComponent<Engine::SpriteRenderer>();
  sprite->Sprite = "cell_round";
  number->Renderer = sprite;
  number->Collider = o->AddComponent<Engine::BoxCollider2D>();
  // The rings go on before the digits, so that a flying number, whose parts
  // share one drawing order, still draws them under its digits.
  auto* mark = world.CreateObject("Mark", o)->AddComponent<Engine::SpriteRenderer>();
  // Alpha 0 keeps the mark unseen until something gives it a visible tint.
  mark->Tint = {1, 1, 1, 0};
  number->Mark = mark;
  number->TextRenderer = AddText(world, o, 0);
  // Called after Renderer, Mark and TextRenderer are set, so the resting order is given to a
  // number that already has its parts.
  number->SetDrawOrder(Gameplay::kRestingNumberOrder);
  return number;
}

Gameplay::CellNumber* StripCellTemplate(World& world) {
  if (GameObject* t = world.FindTemplate("StripCell")) return t->GetComponent<Gameplay::CellNumber>();
  GameObject* o = world.CreateTemplate("StripCell");
  auto* cell = o->AddComponent<Gameplay::Cell>();
  cell->CellType = Gameplay::Cell::Type::ITEM;
  auto* sprite = o->AddComponent<Engine::SpriteRenderer>();
  sprite->Sprite = "cell_round";
  sprite->SortingOrder = 2;
  cell->Renderer = sprite;
  auto* strip = o->AddComponent<Gameplay::CellNumber>();
  // Cell and CellNumber sit on the same object and are linked here; the digits at order 3 draw
  // over the cell's sprite at 2.
  strip->Cell = cell;
  strip->NumberText = AddText(world, o, 3);
  return strip;
}

}  // namespace Content

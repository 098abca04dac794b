#include "content/effect_templates.h"

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/cell_merge_effect.h"
#include "game/gameplay/score_effect.h"
#include "game/pool/poolable.h"

namespace Content {
namespace {
using Engine::GameObject;
using Engine::World;

// The burst glows behind the numbers (2 to 4) and over the board's empty
// slots (-1, drawn first); the pop-ups and the banner go above the numbers
// and the cover over the board's top (5).
constexpr int kBurstOrder = -1;
constexpr int kPopupPlateOrder = 6;
// Over the top cover at 5, so points shown near the board's upper edge are not hidden by it.
constexpr int kPopupOrder = 7;
constexpr int kBannerOrder = 8;

// Null means either no such template or one without a T; the builders treat both as missing and
// create a new one.
template <class T>
T* Existing(World& world, const char* name) {
  GameObject* t = world.FindTemplate(name);
  return t ? t->GetComponent<T>() : nullptr;
}

GameObject* PooledTemplate(World& world, const char* name) {
  GameObject* o = world.CreateTemplate(name);
  o->AddComponent<ZPool::Poolable>();
  return o;
}

// On the effect's own object: every pooled copy is one object fewer for the
// engine to walk each frame.
Engine::TextRenderer* AddText(GameObject* o, float size, Engine::Color tint, int order) {
  auto* text = o->AddComponent<Engine::TextRenderer>();
  text->CharacterSize = size;
  text->Tint = tint;
  text->SortingOrder = order;
  return text;
}
}  // namespace

Gameplay::Effect* BurstEffectTemplate(World& world) {
  // Looked up as the base Effect, which also matches the CellMergeEffect added below.
  if (auto* found = Existing<Gameplay::Effect>(world, "BurstEffect")) return found;
  GameObject* o = PooledTemplate(world, "BurstEffect");
  auto* burst = o->AddComponent<Gameplay::CellMergeEffect>();
  burst->SetEffectType(Gameplay::Effect::Type::BLOCK_DESTROY);
  burst->Duration = 0.35f;
  burst->StartScale = 0.7f;
  burst->EndScale = 1.5f;
  auto* sprite = o->AddComponent<Engine::SpriteRenderer>();
  sprite->Sprite = "burst";
  sprite->Size = {1.2f, 1.2f};
  sprite->Tint = {1, 1, 1, 0.85f};  // the alpha the burst keeps whatever tint it takes
  sprite->SortingOrder = kBurstOrder;
  burst->Renderer = sprite;
  return burst;
}

Gameplay::Effect* ScorePopupTemplate(World& world) {
  if (auto* found = Existing<Gameplay::Effect>(world, "ScorePopup")) return found;
  GameObject* o = PooledTemplate(world, "ScorePopup");
  auto* popup = o->AddComponent<Gameplay::ScoreEffect>();
  popup->SetEffectType(Gameplay::Effect::Type::SCORE);
  // The plate before the text: both are on the pop-up's own object.
  auto* plate = o->AddComponent<Engine::SpriteRenderer>();
  plate->Sprite = "button_round";
  plate->Tint = {0.07f, 0.07f, 0.1f, 0.8f};
  plate->SortingOrder = kPopupPlateOrder;
  popup->Plate = plate;
  popup->Text = AddText(o, 0.36f, {1, 1, 1, 1}, kPopupOrder);
  return popup;
}

Gameplay::Effect* NewBestBannerTemplate(World& world) {
  if (auto* found = Existing<Gameplay::Effect>(world, "NewBestBanner")) return found;
  GameObject* o = PooledTemplate(world, "NewBestBanner");
  auto* banner = o->AddComponent<Gameplay::Effect>();
  banner->SetEffectType(Gameplay::Effect::Type::NEW_HIGHSCORE);
  banner->Duration = 2;
  auto* ribbon = o->AddComponent<Engine::SpriteRenderer>();
  ribbon->Sprite = "banner";
  ribbon->Size = {2.6f, 0.66f};  // low, so it hides little of the board's top row
  ribbon->SortingOrder = kBannerOrder;
  Engine::TextRenderer* text = AddText(o, 0.3f, {0.24f, 0.14f, 0.02f, 1}, kBannerOrder + 1);
  text->Text = NewBestText;
  text->BoxSize = {1.8f, 0.36f};  // inside the band, clear of the folded tails
  return banner;
}

std::vector<Engine::Ref<Gameplay::Effect>> EffectTemplates(World& world) {
  return {BurstEffectTemplate(world), ScorePopupTemplate(world), NewBestBannerTemplate(world)};
}

}  // namespace Content

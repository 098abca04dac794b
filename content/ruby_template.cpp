#include "content/ruby_template.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/ruby.h"

namespace Content {

namespace {
// Over everything on the board and the cover over its top (5): it flies to
// the count at the top of the screen.
constexpr int kFlashOrder = 8;

Engine::GameObject* RubyFlashTemplate(Engine::World& world) {
  if (Engine::GameObject* t = world.FindTemplate("RubyFlash")) return t;
  Engine::GameObject* o = world.CreateTemplate("RubyFlash");
  auto* sprite = o->AddComponent<Engine::SpriteRenderer>();
  sprite->Sprite = "ruby";
  sprite->SortingOrder = kFlashOrder;
  Engine::GameObject* label = world.CreateObject("Text", o);
  label->transform().SetLocalPosition({0.42f, 0.12f, 0});  // beside the gem, not on it
  auto* text = label->AddComponent<Engine::TextRenderer>();
  text->Text = "+1";
  text->CharacterSize = 0.34f;
  text->SortingOrder = kFlashOrder;
  o->AddComponent<Gameplay::RubyFlash>();
  return o;
}
}  // namespace

Engine::GameObject* RubyTemplate(Engine::World& world) {
  if (Engine::GameObject* t = world.FindTemplate("Ruby")) return t;
  Engine::GameObject* o = world.CreateTemplate("Ruby");
  auto* sprite = o->AddComponent<Engine::SpriteRenderer>();
  sprite->Sprite = "ruby";
  sprite->SortingOrder = 2;
  auto* trigger = o->AddComponent<Engine::BoxCollider2D>();
  trigger->IsTrigger = true;
  auto* body = o->AddComponent<Engine::Rigidbody2D>();
  body->Type = Engine::BodyType::Kinematic;
  body->UseFullKinematicContacts = true;
  o->AddComponent<Gameplay::Ruby>()->CollectFlash = RubyFlashTemplate(world);
  return o;
}

}  // namespace Content

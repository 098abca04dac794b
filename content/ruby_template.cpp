/*
 * Makes the ruby template on first use and hands back the same one afterwards.
 */
#include "content/ruby_template.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/ruby.h"

namespace Content {

Engine::GameObject* RubyTemplate(Engine::World& world) {
  // The lookup by name makes repeated calls harmless: a second call in the same world returns here
  // before another template or a second set of components is made.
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
  o->AddComponent<Gameplay::Ruby>();
  return o;
}

}  // namespace Content

// GetComponent finds a component by its type or any type it derives from,
// whether that type is declared through ComponentOf, written by hand, or an
// interface.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphic.h"

namespace Engine {
namespace {

struct Listener {
  virtual ~Listener() = default;
  virtual int Heard() const = 0;
};
class Base : public ComponentOf<Base> {};
class Derived : public ComponentOf<Derived, Base>, public Listener {
 public:
  int Heard() const override { return 1; }
};
class HandWritten : public Base {};  // a base written without ComponentOf
class Leaf : public ComponentOf<Leaf, HandWritten> {};

TEST(ComponentLookup, FindsByTheTypeOrAnyTypeItDerivesFrom) {
  World world;
  GameObject* a = world.CreateObject("A");
  auto* derived = a->AddComponent<Derived>();
  GameObject* b = world.CreateObject("B");
  auto* base = b->AddComponent<Base>();
  GameObject* c = world.CreateObject("C");
  auto* leaf = c->AddComponent<Leaf>();
  auto* box = c->AddComponent<BoxCollider2D>();
  auto* label = c->AddComponent<Label>();

  EXPECT_EQ(a->GetComponent<Base>(), derived);
  EXPECT_EQ(a->GetComponent<Derived>(), derived);
  EXPECT_EQ(a->GetComponent<Listener>(), derived);
  EXPECT_EQ(b->GetComponent<Base>(), base);
  EXPECT_EQ(b->GetComponent<Derived>(), nullptr);
  EXPECT_EQ(b->GetComponent<Listener>(), nullptr);
  EXPECT_EQ(c->GetComponent<Base>(), leaf);
  EXPECT_EQ(c->GetComponent<HandWritten>(), leaf);
  EXPECT_EQ(c->GetComponent<Derived>(), nullptr);
  EXPECT_EQ(c->GetComponent<Collider2D>(), box);
  EXPECT_EQ(c->GetComponent<Graphic>(), label);
  EXPECT_EQ(c->GetComponent<Image>(), nullptr);
  EXPECT_EQ(world.FindObjectsOfType<Base>().size(), 3u);
  EXPECT_EQ(c->GetComponents<Component>().size(), 3u);
}

}  // namespace
}  // namespace Engine

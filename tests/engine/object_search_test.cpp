// What the world's searches and frame passes see after the hierarchy changes:
// an object is found and updated while it is active in the hierarchy and not
// part of a template, however it came to be where it is, asked before and
// after each change.
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

struct Ticker : Engine::ComponentOf<Ticker> {
  int updates = 0;
  void Update() override { ++updates; }
};

struct Marker : Engine::ComponentOf<Marker> {};

class ObjectSearch : public ::testing::Test {
 protected:
  ObjectSearch() {
    object = world.CreateObject("Object");
    ticker = object->AddComponent<Ticker>();
    world.Frame(kFrame);
  }
  // Found and updated, both or neither.
  void ExpectLive(bool live) {
    EXPECT_EQ(world.FindObjectOfType<Ticker>() == ticker, live);
    EXPECT_EQ(world.FindObjectsOfType<Ticker>().size(), live ? 1u : 0u);
    int before = ticker->updates;
    world.Frame(kFrame);
    EXPECT_EQ(ticker->updates - before, live ? 1 : 0);
  }
  static constexpr double kFrame = 1.0 / 60;
  Engine::World world;
  Engine::GameObject* object = nullptr;
  Ticker* ticker = nullptr;
};

TEST_F(ObjectSearch, FollowsActivationOfTheObjectAndItsAncestors) {
  ExpectLive(true);
  Engine::GameObject* parent = world.CreateObject("Parent");
  Engine::GameObject* grandparent = world.CreateObject("Grandparent");
  parent->SetParent(grandparent);
  object->SetParent(parent);  // a root object moved under others
  ExpectLive(true);
  grandparent->SetActive(false);
  ExpectLive(false);
  grandparent->SetActive(true);
  ExpectLive(true);
  object->SetActive(false);
  ExpectLive(false);
  object->SetActive(true);
  parent->SetActive(false);
  ExpectLive(false);
  object->SetParent(nullptr);  // out from under the inactive parent
  ExpectLive(true);
}

TEST_F(ObjectSearch, ARootObjectMovedUnderAnInactiveOneOrATemplateIsNotFound) {
  ExpectLive(true);
  Engine::GameObject* off = world.CreateObject("Off");
  off->SetActive(false);
  object->SetParent(off);
  ExpectLive(false);
  object->SetParent(nullptr);
  ExpectLive(true);
  object->SetParent(world.CreateTemplate("Template"));
  ExpectLive(false);
}

TEST_F(ObjectSearch, ACopyOfAnInactiveTemplateStaysInactiveAndIsNotFound) {
  Engine::GameObject* tpl = world.CreateTemplate("Template");
  tpl->AddComponent<Marker>();
  tpl->SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr) << "templates are never found";
  Engine::GameObject* copy = world.Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr) << "the copy keeps the template's inactive flag";
  copy->SetActive(true);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), copy->GetComponent<Marker>());
}

}  // namespace

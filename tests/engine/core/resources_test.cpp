/*
 * Exercises a table of named loaders: a load runs the function registered under the name, fits its
 * result to the requested type and counts the request. Table and counters are reached without an
 * instance, so the fixture clears them before registering "Burst" and again at the end. Loads name
 * no world; the loader is handed the current one, which the last test changes by nesting a second
 * World.
 */
#include "engine/core/resources.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace Engine {
namespace {

class Marker : public ComponentOf<Marker> {};
class Other : public ComponentOf<Other> {};

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    Resources::Clear();
    burst = world.CreateTemplate("Burst");
    marker = burst->AddComponent<Marker>();
    Resources::Register("Burst", [](World& w) { return w.FindTemplate("Burst"); });
  }
  // Runs before the members are destroyed, so no loader that captured this stays registered after
  // them.
  ~ResourcesTest() override { Resources::Clear(); }

  World world;
  GameObject* burst = nullptr;
  Marker* marker = nullptr;
};

TEST_F(ResourcesTest, LoadRunsTheLoaderOfTheNameInTheCurrentWorld) {
  EXPECT_EQ(Resources::Load<GameObject>("Burst"), burst);
  EXPECT_EQ(Resources::LoadObject("Burst"), burst);
}

TEST_F(ResourcesTest, ComponentTypeIsTakenFromTheLoadedSceneObject) {
  EXPECT_EQ(Resources::Load<Marker>("Burst"), marker);
  EXPECT_EQ(Resources::Load<Other>("Burst"), nullptr);
}

TEST_F(ResourcesTest, ResourceOfAnotherTypeLoadsAsNothing) {
  // This loader yields a bare component, and a request for a GameObject does not climb from it to
  // its owner.
  Resources::Register("MarkerOnly", [this](World&) { return marker; });
  EXPECT_EQ(Resources::Load<GameObject>("MarkerOnly"), nullptr);
  EXPECT_EQ(Resources::Load<Marker>("MarkerOnly"), marker);
}

TEST_F(ResourcesTest, EveryRequestIsCountedFoundOrNot) {
  Resources::Load<GameObject>("Burst");
  Resources::Load<GameObject>("Burst");
  EXPECT_EQ(Resources::Load<GameObject>("Missing"), nullptr);
  EXPECT_EQ(Resources::LoadCount("Burst"), 2);
  EXPECT_EQ(Resources::LoadCount("Missing"), 1);
  EXPECT_EQ(Resources::LoadCount("NeverAsked"), 0);
  EXPECT_EQ(Resources::TotalLoadCount(), 3);
}

TEST_F(ResourcesTest, UnregisteredAndClearedNamesLoadNothing) {
  Resources::Unregister("Burst");
  EXPECT_EQ(Resources::LoadObject("Burst"), nullptr);

  Resources::Register("Burst", [](World& w) { return w.FindTemplate("Burst"); });
  Resources::LoadObject("Burst");
  Resources::Clear();
  EXPECT_EQ(Resources::LoadObject("Burst"), nullptr);
  // The 1 is the failed load just above; the successful one before Clear is forgotten.
  EXPECT_EQ(Resources::LoadCount("Burst"), 1) << "counting starts again after Clear";
}

TEST_F(ResourcesTest, LoaderIsHandedTheWorldThatAsks) {
  World* seen = nullptr;
  Resources::Register("Probe", [&seen](World& w) -> Object* {
    seen = &w;
    return nullptr;
  });
  {
    // Becomes the current world while it lives; after its block the outer world is current again.
    World inner;
    Resources::LoadObject("Probe");
    EXPECT_EQ(seen, &inner);
  }
  Resources::LoadObject("Probe");
  EXPECT_EQ(seen, &world);
}

}  // namespace
}  // namespace Engine

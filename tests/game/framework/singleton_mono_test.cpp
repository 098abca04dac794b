/*
 * Exercises a component type meant to have one live instance, through the ways it can come about:
 * placed in a scene, created on demand, added a second time, or added after the application quits.
 * Weather counts its Init calls, and the tests read that count together with the log to tell which
 * path was taken. Neither the count nor the log belongs to the world, so the fixture resets both
 * around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/framework/mono_singleton.h"
#include "tests/support/log_lines.h"

namespace MonoSingletonTests {

class Weather : public MonoSingleton<Weather> {
 public:
  static inline int initCount = 0;
  void Init() override { ++initCount; }
};

namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Engine::Ref;
using Engine::World;

constexpr double kFrame = 1.0 / 60.0;
// The duplicate test finds this text once, which gives meaning to the tests that expect it zero
// times.
const std::string kDuplicateError =
    "Another instance of MonoSingletonTests.Weather is already exist! Destroying self...";

class MonoSingletonTest : public ::testing::Test {
 protected:
  // The world member is built before this body runs and outlives the destructor's body, so both
  // resets happen with a world present.
  MonoSingletonTest() { ResetAll(); }
  ~MonoSingletonTest() override { ResetAll(); }
  static void ResetAll() {
    Engine::Log::Clear();
    Weather::ResetForTests();
    // The count is static, so a 1 left over from one test would make the next one read 2.
    Weather::initCount = 0;
  }
  // A scene holding one service, built and started.
  Weather* LoadSceneWithService() {
    world.RegisterScene("Service", [](World& w) { w.CreateObject("Weather Service")->AddComponent<Weather>(); });
    world.LoadScene("Service");
    world.Frame(kFrame);
    return world.FindObjectOfType<Weather>();
  }
  static long LogCount(LogLevel level, const std::string& text) { return TestSupport::LogLinesSaying(text, level); }

  World world;
};

TEST_F(MonoSingletonTest, ServiceInTheSceneRunsInitOnceFromItsCreationStep) {
  Weather* placed = LoadSceneWithService();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(Weather::initCount, 1);

  EXPECT_EQ(Weather::Instance(), placed);

  // Still 1 after the getter ran: finding the placed component does not repeat Init.
  EXPECT_EQ(Weather::initCount, 1);
  EXPECT_FALSE(Weather::isTemporaryInstance());
  EXPECT_TRUE(Engine::Log::Entries().empty());
}

TEST_F(MonoSingletonTest, MissingServiceGetsATemporaryInstanceThatScenesDoNotKeep) {
  world.RegisterScene("Next", [](World&) {});

  Weather* temporary = Weather::Instance();

  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->gameObject()->Name(), "Temp Instance of MonoSingletonTests.Weather");
  EXPECT_EQ(LogCount(LogLevel::Warning, "No instance of MonoSingletonTests.Weather, a temporary one is created."), 1);
  EXPECT_TRUE(Weather::isTemporaryInstance());
  EXPECT_EQ(Weather::Instance(), temporary);
  EXPECT_EQ(Weather::initCount, 1);

  // A raw pointer would dangle once the old scene goes; the Ref turns false instead.
  Ref<Weather> ref(temporary);
  world.LoadScene("Next");
  world.Frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_NE(Weather::Instance(), nullptr) << "a new temporary one for the new scene";
  EXPECT_EQ(Weather::initCount, 1) << "Init runs once per type";
}

TEST_F(MonoSingletonTest, SecondComponentDestroysItselfAtOnce) {
  Weather* first = Weather::Instance();
  GameObject* late = world.CreateObject("Late");

  // The result is ignored because the component destroys itself during this call; the checks below
  // run before the next frame.
  late->AddComponent<Weather>();

  EXPECT_EQ(LogCount(LogLevel::Error, kDuplicateError), 1);
  EXPECT_EQ(late->GetComponent<Weather>(), nullptr);
  EXPECT_EQ(Weather::Instance(), first);
  EXPECT_EQ(Weather::initCount, 1);
  world.Frame(kFrame);  // the destroyed component is released without trouble
}

TEST_F(MonoSingletonTest, AfterQuitTheLiveServiceIsFoundAgainWithoutInit) {
  Weather* placed = LoadSceneWithService();
  world.SendApplicationQuit();
  // Dropping earlier lines makes the empty-log check cover the Instance call alone.
  Engine::Log::Clear();

  EXPECT_EQ(Weather::Instance(), placed);

  EXPECT_EQ(Weather::initCount, 1);
  EXPECT_TRUE(Engine::Log::Entries().empty());
}

TEST_F(MonoSingletonTest, AfterQuitANewComponentTakesOverWithoutInit) {
  LoadSceneWithService();
  world.SendApplicationQuit();

  // The service from the scene is still in the world, yet the newcomer becomes the instance.
  Weather* newcomer = world.CreateObject("Newcomer")->AddComponent<Weather>();

  EXPECT_EQ(LogCount(LogLevel::Error, kDuplicateError), 0) << "the quit forgot the old instance";
  EXPECT_EQ(Weather::Instance(), newcomer);
  EXPECT_EQ(Weather::initCount, 1);
}

TEST_F(MonoSingletonTest, InstanceAskedWhileASceneIsBuiltRunsInitOnce) {
  // Starts at -1 so that a builder that never ran is not mistaken for a count of 0.
  int initDuringBuild = -1;
  world.RegisterScene("Eager", [&](World&) {
    Weather::Instance();
    initDuringBuild = Weather::initCount;
  });
  world.LoadScene("Eager");
  world.Frame(kFrame);

  EXPECT_EQ(initDuringBuild, 1) << "Instance runs Init when the creation step is still to come";
  EXPECT_EQ(Weather::initCount, 1);
  EXPECT_EQ(LogCount(LogLevel::Error, kDuplicateError), 0);
  EXPECT_NE(Weather::Instance(), nullptr);
}

}  // namespace
}  // namespace MonoSingletonTests

/*
 * Checks a singleton component that is looked up or created on demand: one already in the world is
 * adopted, a missing one is created and survives scene loads, and a destroyed one is not replaced
 * until its type is reset. The tests compare what Instance returns with the objects in the world
 * and the lines in the log. State is static and kept per type, so the fixture resets the three
 * types around each test. The last two tests cover the dotted type names that appear in those
 * messages and object names.
 */
#include "game/framework/singleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/framework/type_name.h"
#include "tests/support/log_lines.h"

namespace SingletonTests {

// Two types with nothing of their own, so that destroying one can be shown to leave the other
// usable.
class Jukebox : public Vesk::Singleton<Jukebox> {};
class Mixer : public Vesk::Singleton<Mixer> {};

// Reaches for its own Instance while it is being created.
class Eager : public Vesk::Singleton<Eager> {
 public:
  // Filled from a nested Instance call, made while the outer call is still creating this
  // component; it must equal what the outer call returns.
  Eager* seenInAwake = nullptr;
  void Awake() override { seenInAwake = Instance(); }
};

namespace Deep::Inner {
struct Thing {};
}  // namespace Deep::Inner

namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Engine::Ref;
using Engine::World;

constexpr double kFrame = 1.0 / 60.0;
const std::string kCreatedName = "(singleton) SingletonTests.Jukebox";
const std::string kAfterDestroyWarning =
    "[Singleton] Instance 'SingletonTests.Jukebox' already destroyed on application quit. Won't create again - "
    "returning null.";

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() { ResetAll(); }
  ~SingletonTest() override { ResetAll(); }
  static void ResetAll() {
    Engine::Log::Clear();
    Jukebox::ResetForTests();
    Mixer::ResetForTests();
    Eager::ResetForTests();
  }
  Jukebox* Place(const std::string& name) { return world.CreateObject(name)->AddComponent<Jukebox>(); }
  static long LogCount(LogLevel level, const std::string& text) { return TestSupport::LogLinesSaying(text, level); }

  World world;
};

TEST_F(SingletonTest, InstanceInTheSceneIsFoundAndAnnouncedOnce) {
  Jukebox* placed = Place("Audio");

  EXPECT_EQ(Jukebox::Instance(), placed);
  EXPECT_EQ(Jukebox::Instance(), placed);

  // Two calls, one line: only the call that first finds the component announces it.
  EXPECT_EQ(LogCount(LogLevel::Info, "[Singleton] Using instance already created: Audio"), 1);
  EXPECT_EQ(world.FindObject(kCreatedName), nullptr);
}

TEST_F(SingletonTest, MissingInstanceIsCreatedAndKeptAcrossSceneLoads) {
  world.RegisterScene("Next", [](World&) {});

  Jukebox* created = Jukebox::Instance();

  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject()->Name(), kCreatedName);
  EXPECT_EQ(LogCount(LogLevel::Info, "[Singleton] An instance of SingletonTests.Jukebox is needed in the scene, so '" +
                                         kCreatedName + "' was created with DontDestroyOnLoad."),
            1);
  Ref<Jukebox> kept(created);
  world.LoadScene("Next");
  world.Frame(kFrame);
  // Equal addresses alone would not prove that the object lived through the load; the Ref does.
  EXPECT_TRUE(kept);
  EXPECT_EQ(Jukebox::Instance(), created);
}

TEST_F(SingletonTest, TwoInstancesInTheSceneLogTheErrorOnceAndOneIsUsed) {
  Jukebox* a = Place("A");
  Jukebox* b = Place("B");

  Jukebox* first = Jukebox::Instance();
  Jukebox* second = Jukebox::Instance();

  // Either one is accepted, since the test does not fix the search order; what matters is that the
  // second call repeats the first choice.
  EXPECT_TRUE(first == a || first == b);
  EXPECT_EQ(second, first);
  EXPECT_EQ(LogCount(LogLevel::Error,
                     "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                     "Reopening the scene might fix it."),
            1);
  EXPECT_EQ(world.FindObjectsOfType<Jukebox>().size(), 2u) << "the others are left alone";
}

TEST_F(SingletonTest, DestroyedInstanceIsNeverReplaced) {
  struct Case {
    const char* name;
    void (*destroy)(World&, GameObject*);
  };
  const Case cases[] = {
      {"destroyed at once", [](World& w, GameObject* o) { w.DestroyImmediate(o); }},
      {"destroyed at the end of the frame",
       [](World& w, GameObject* o) {
         // Destroy takes effect at the end of the frame, so a frame must pass before Instance is
         // asked again.
         w.Destroy(o);
         w.Frame(kFrame);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves Jukebox marked as destroyed, so without this reset Instance would
    // return null in the second case and the next line would dereference it. Clearing the log also
    // keeps the warning count at 2 per case.
    ResetAll();
    c.destroy(world, Jukebox::Instance()->gameObject());

    EXPECT_EQ(Jukebox::Instance(), nullptr);
    EXPECT_EQ(Jukebox::Instance(), nullptr);

    // Each refused call warns again, unlike the notice for an adopted instance, which is logged
    // once.
    EXPECT_EQ(LogCount(LogLevel::Warning, kAfterDestroyWarning), 2);
    EXPECT_EQ(world.FindObject(kCreatedName), nullptr);
  }
}

TEST_F(SingletonTest, EachTypeKeepsItsOwnInstanceAndState) {
  world.DestroyImmediate(Jukebox::Instance()->gameObject());

  Mixer* mixer = Mixer::Instance();

  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer->gameObject()->Name(), "(singleton) SingletonTests.Mixer");
  EXPECT_EQ(Jukebox::Instance(), nullptr);
}

TEST_F(SingletonTest, AwakeThatAsksForTheInstanceGetsTheOneBeingCreated) {
  Eager* created = Eager::Instance();

  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->seenInAwake, created);
  EXPECT_EQ(world.FindObjectsOfType<Eager>().size(), 1u);
}

TEST(TypeNameTest, QualifiedNamesAreJoinedWithDots) {
  struct Base {
    // A virtual member makes the type polymorphic, so typeid on a Base reference reports Derived;
    // without one it would report Base.
    virtual ~Base() = default;
  };
  struct Derived : Base {};
  Derived derived;
  const Base& asBase = derived;
  const std::pair<std::string, std::string> cases[] = {
      {Vesk::TypeName<Jukebox>(), "SingletonTests.Jukebox"},
      {Vesk::TypeName<Deep::Inner::Thing>(), "SingletonTests.Deep.Inner.Thing"},
      {Vesk::TypeName<int>(), "int"},
      {Vesk::TypeNameOf(typeid(Jukebox)), "SingletonTests.Jukebox"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
  EXPECT_NE(Vesk::TypeNameOf(typeid(asBase)).find("Derived"), std::string::npos) << "the run-time type is named";
}

TEST(TypeNameTest, PlainNamesAreReadFromTheMangledFormAndOthersAreNot) {
  // Mangled names give each part's length before its text: in the first row N and E enclose 4
  // letters, Vesk, then 11, AudioPlayer, joined with a dot. A name must be used up exactly: 99
  // runs past the end of the text, and the X after the 7 letters of Jukebox is left over, so both
  // give no name.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"N4Vesk11AudioPlayerE", "Vesk.AudioPlayer"},
      {"7Jukebox", "Jukebox"},
      {"St9exception", "std.exception"},
      {"NSt3__26vectorE", "std.__2.vector"},
      {"N12_GLOBAL__N_15ThingE", "(anonymous namespace).Thing"},
      {"m", "unsigned long"},
      {"NSt3__26vectorIiNS_9allocatorIiEEEE", std::nullopt},  // a template instance
      {"ZN4Test4BodyEvE7Derived", std::nullopt},              // a class local to a function
      {"N4Vesk11AudioPlayer", std::nullopt},                  // cut short
      {"N4Vesk99AudioPlayerE", std::nullopt},
      {"7JukeboxX", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [mangled, expected] : cases) EXPECT_EQ(Vesk::PlainTypeName(mangled), expected) << mangled;
}

}  // namespace
}  // namespace SingletonTests

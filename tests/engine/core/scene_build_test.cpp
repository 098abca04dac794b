// Objects that already exist when a scene is built take part in it like the
// scene's own: what a builder activates, enables or adds to them is awoken,
// enabled and started with the rest, once the build is over.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/support/probe.h"

namespace Engine {
namespace {

using Testing::Journal;
using Testing::Probe;

constexpr double kFrame = 1.0 / 60.0;

struct SceneBuildTest : ::testing::Test {
  World world;
  Journal journal;

  // A kept object (it survives the load) with a probe that journals its life.
  Probe* Kept(const std::string& tag, GameObject* object = nullptr) {
    if (!object) {
      object = world.CreateObject(tag);
      world.DontDestroyOnLoad(object);
    }
    auto* p = object->AddComponent<Probe>();
    Watch(p, tag);
    return p;
  }
  void Watch(Probe* p, const std::string& tag) {
    p->OnAwake = journal.Line(tag + ".Awake");
    p->OnEnabled = journal.Line(tag + ".OnEnable");
    p->OnStart = journal.Line(tag + ".Start");
    p->OnUpdate = journal.Line(tag + ".Update");
    p->OnDisabled = journal.Line(tag + ".OnDisable");
  }
};

TEST_F(SceneBuildTest, OlderObjectsTouchedByTheBuilderJoinTheScene) {
  Probe* toggled = Kept("Toggled");
  Probe* extended = Kept("Extended");
  GameObject* sleeper = world.CreateObject("Sleeper");
  world.DontDestroyOnLoad(sleeper);
  sleeper->SetActive(false);
  Kept("Sleeper", sleeper);
  world.Frame(kFrame);
  journal.lines.clear();

  Probe* added = nullptr;
  world.RegisterScene("S", [&](World&) {
    sleeper->SetActive(true);
    added = extended->gameObject()->AddComponent<Probe>();
    Watch(added, "Added");
    toggled->gameObject()->SetActive(false);
    toggled->gameObject()->SetActive(true);
  });
  world.LoadScene("S");
  world.Frame(kFrame);

  std::vector<std::string> expected{"Toggled.OnDisable",  // deactivation is never deferred
                                    "Sleeper.Awake",     "Sleeper.OnEnable", "Added.Awake",  "Added.OnEnable",
                                    "Toggled.OnEnable",  "Sleeper.Start",    "Added.Start",  // Toggled started long ago
                                    "Toggled.Update",    "Extended.Update",  "Added.Update", "Sleeper.Update"};
  EXPECT_EQ(journal.lines, expected);

  journal.lines.clear();
  toggled->gameObject()->SetActive(false);
  added->SetEnabled(false);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"Toggled.OnDisable", "Added.OnDisable"}));
}

TEST_F(SceneBuildTest, ComponentsEnabledDuringTheBuildWaitForItsEnd) {
  std::vector<std::string> seenAtAwake;
  world.RegisterScene("S", [&](World& w) {
    GameObject* a = w.CreateObject("A");
    Probe* p = a->AddComponent<Probe>();
    p->SetEnabled(false);
    Watch(p, "A");
    p->SetEnabled(true);
    p->OnAwake = [&] { seenAtAwake.push_back(w.FindObject("B") ? "B exists" : "B missing"); };
    w.CreateObject("B");
  });
  world.LoadScene("S");
  world.Frame(kFrame);
  EXPECT_EQ(seenAtAwake, (std::vector<std::string>{"B exists"})) << "Awake runs once the whole scene exists";
}

}  // namespace
}  // namespace Engine

// Subscribing to and unsubscribing from events, including from inside a call.
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/scene_event.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

TEST(EventTest, RemovedListenersAreNotCalledAgain) {
  Event<int> e;
  std::vector<std::string> calls;
  SubscriptionId a = e.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Invoke(1);
  e.Remove(a);
  e.Remove(a);  // twice is harmless
  e.Invoke(2);
  // The removed listener is missing from the second call only: a1 and b1 come from the first, b2
  // from the second.
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
  EXPECT_EQ(e.Count(), 1u);
  e.RemoveAll();
  e.Invoke(3);
  EXPECT_FALSE(e.HasSubscribers());
  EXPECT_EQ(calls.size(), 3u);
}

TEST(EventTest, ACallReachesTheListenersPresentWhenItBegan) {
  Event<> e;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures it by reference; the id exists only once
  // the second listener has been added.
  SubscriptionId later = 0;
  e.Add([&] {
    calls.push_back("first");
    e.Remove(later);                           // still called by this call
    e.Add([&] { calls.push_back("added"); });  // only by the next
  });
  later = e.Add([&] { calls.push_back("later"); });
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "later"}));
  calls.clear();
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, ACallBegunAfterARemovalSkipsTheRemoved) {
  Event<int> e;
  std::vector<std::string> calls;
  SubscriptionId victim = 0;
  e.Add([&](int depth) {
    calls.push_back("outer" + std::to_string(depth));
    // Only the outer call, at depth 0, removes and invokes again; without this check the listener
    // would call itself without end.
    if (depth == 0) {
      e.Remove(victim);
      e.Invoke(1);  // begun after the removal
    }
  });
  victim = e.Add([&](int depth) { calls.push_back("victim" + std::to_string(depth)); });
  e.Invoke(0);
  // The inner call skips the victim, while the outer one, begun before the removal, still reaches
  // it afterwards with its own argument 0.
  EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "victim0"}));
}

TEST(EventTest, AListenerCanRemoveItselfAndEveryone) {
  Event<> e;
  int calls = 0;
  SubscriptionId self = 0;
  self = e.Add([&] {
    ++calls;
    e.Remove(self);
  });
  e.Add([&] {
    ++calls;
    e.RemoveAll();
  });
  e.Invoke();
  e.Invoke();
  // Both listeners run in the first call although each removes itself while it runs; the second
  // call finds none, so the count stays at 2.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(e.Count(), 0u);
}

class Target : public ComponentOf<Target> {
 public:
  void Hit() { ++hits; }
  int hits = 0;
};

TEST(SceneEventTest, RemovingRunTimeListenersKeepsThePersistentOnes) {
  World world;
  auto* target = world.CreateObject("T")->AddComponent<Target>();
  SceneEvent<> click;
  click.AddPersistent<&Target::Hit>(target);
  int runTime = 0;
  SubscriptionId id = click.Add([&] { ++runTime; });
  click.Add([&] { ++runTime; });
  click.Invoke();
  click.Remove(id);
  click.Invoke();
  click.RemoveAll();
  click.Invoke();
  // The persistent listener hears all three calls. The run-time ones add 2, then 1 after the
  // removal, then 0 after RemoveAll, which also makes 3.
  EXPECT_EQ(target->hits, 3);
  EXPECT_EQ(runTime, 3);
  EXPECT_EQ(click.Count(), 1u);
  EXPECT_EQ(click.PersistentCount(), 1u);
}

}  // namespace
}  // namespace Engine

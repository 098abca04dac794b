/*
 * Checks the cycle of a pooled instance: Assets::Clone takes an idle copy from the template's pool
 * or makes a new one, Assets::Destroy hands it back, and a later Clone gets it again. The tests
 * follow this through object identity, the instance's parent, the pool's count of idle entries and
 * the journal written by the Spark listeners. Others leave the cycle on purpose, with templates
 * that have no Poolable, delayed destruction, scene loads, and pools or idle instances that are
 * gone when they are needed.
 */
#include "tests/game/pool/pool_fixture.h"

namespace PoolTests {
namespace {

using ZPool::Assets;
using ZPool::ObjectPool;
using ZPool::Poolable;

using PoolTest = PoolFixture;

TEST_F(PoolTest, FirstCloneMakesAPoolUnderZPoolsAndTheReturnedInstanceIsReused) {
  GameObject* burst = MakeTemplate("Burst");

  GameObject* first = Assets::Clone(burst);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, burst);
  GameObject* poolObject = PoolObjectOf("Burst");
  ASSERT_NE(poolObject, nullptr) << "a \"Burst Pool\" object under \"ZPools\"";
  EXPECT_EQ(first->Parent(), poolObject);
  EXPECT_EQ(first->GetComponent<Poolable>()->Pool(), poolObject->GetComponent<ObjectPool>());
  EXPECT_TRUE(first->ActiveInHierarchy());

  Assets::Destroy(first);
  EXPECT_FALSE(first->ActiveSelf());
  // A plain destruction waits for the end of the stage, so a frame runs here to let one take
  // effect before the next request.
  world.Frame(kFrame);
  GameObject* second = Assets::Clone(burst);

  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->ActiveInHierarchy());
  EXPECT_EQ(journal, (std::vector<std::string>{"Burst.spawn", "Burst.recycle", "Burst.spawn"}));
  EXPECT_EQ(world.FindObject("ZPools")->Children().size(), 1u) << "the template keeps its one pool";
}

TEST_F(PoolTest, ReturnedInstancesComeBackLastInFirstOut) {
  GameObject* burst = MakeTemplate("Burst");
  GameObject* a = Assets::Clone(burst);
  GameObject* b = Assets::Clone(burst);
  GameObject* c = Assets::Clone(burst);
  ASSERT_TRUE(a != b && b != c && a != c);

  // The instances go back in the order a, b, c, so the requests below must give c, b, a.
  for (GameObject* o : {a, b, c}) Assets::Destroy(o);

  EXPECT_EQ(Assets::Clone(burst), c);
  EXPECT_EQ(Assets::Clone(burst), b);
  EXPECT_EQ(Assets::Clone(burst), a);
  EXPECT_NE(Assets::Clone(burst), a) << "with none idle a fourth copy is made";
}

TEST_F(PoolTest, TemplateWithoutPoolableIsCopiedAndDestroyedPlainly) {
  GameObject* plain = world.CreateTemplate("Plain");

  GameObject* copy = Assets::Clone(plain);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, plain);
  EXPECT_EQ(world.FindObject("ZPools"), nullptr) << "no pool for a template without Poolable";

  // The Ref turns false once its object is gone, so it can still be asked after the frame in which
  // the raw pointer goes stale.
  Ref<GameObject> ref(copy);
  Assets::Destroy(copy);
  EXPECT_TRUE(ref) << "destruction waits for the end of the stage";
  world.Frame(kFrame);
  EXPECT_FALSE(ref);
}

TEST_F(PoolTest, ReturningTwiceRecyclesOnceAndKeepsOneEntry) {
  GameObject* burst = MakeTemplate("Burst");
  GameObject* a = Assets::Clone(burst);
  auto* pool = a->GetComponent<Poolable>()->Pool();

  Assets::Destroy(a);
  // The second return must change nothing. With two entries for one object, both requests below
  // would get a, and two users would share it.
  Assets::Destroy(a);

  EXPECT_EQ(JournalCount("Burst.recycle"), 1);
  EXPECT_EQ(pool->AvailableCount(), 1u);
  EXPECT_EQ(Assets::Clone(burst), a);
  EXPECT_NE(Assets::Clone(burst), a) << "the single entry was handed out once";
}

TEST_F(PoolTest, DontReparentDecidesWhereAReturnedInstanceStays) {
  struct Case {
    const char* name;
    bool dontReparent;
    bool staysUnderHolder;
  };
  const Case cases[] = {{"Moving", false, false}, {"Staying", true, true}};
  GameObject* holder = world.CreateObject("Holder");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* instance = Assets::Clone(MakeTemplate(c.name, c.dontReparent));
    // The instance first leaves its pool object. Otherwise it would end under that object in both
    // cases, and the flag would make no visible difference.
    instance->SetParent(holder);

    Assets::Destroy(instance);

    EXPECT_EQ(instance->Parent(), c.staysUnderHolder ? holder : PoolObjectOf(c.name));
    EXPECT_FALSE(instance->ActiveSelf());
  }
}

// Sparks before and after the Poolable both hear the calls, so its own place among the components
// doesn't matter. The Counter between them is no listener and is passed over, and the Spark on the
// child object stays silent: the exact journal has no "child" line.
TEST_F(PoolTest, ListenersOnTheInstanceObjectHearInComponentOrder) {
  GameObject* burst = world.CreateTemplate("Burst");
  AddSpark(burst, "first");
  burst->AddComponent<Poolable>();
  burst->AddComponent<Counter>();
  AddSpark(burst, "second");
  AddSpark(world.CreateObject("Trail", burst), "child");

  GameObject* instance = Assets::Clone(burst);
  Assets::Destroy(instance);

  EXPECT_EQ(journal, (std::vector<std::string>{"first.spawn", "second.spawn", "first.recycle", "second.recycle"}));
}

TEST_F(PoolTest, ReturnWithoutALivePoolWarnsAndDestroys) {
  struct Case {
    const char* name;
    GameObject* (*make)(World&, GameObject* burst);
  };
  // The first instance is made by the world directly and never belongs to a pool; the second has a
  // pool that is destroyed while the instance is in use. Both must end the same way, with one
  // warning and a real destruction.
  const Case cases[] = {
      {"copied past the pool", [](World& w, GameObject* burst) { return w.Instantiate(burst); }},
      {"pool destroyed",
       [](World& w, GameObject* burst) {
         GameObject* instance = Assets::Clone(burst);
         // The instance moves out from under the pool object first, so that destroying the pool
         // doesn't take it along as a child.
         instance->SetParent(w.CreateObject("Holder"));
         w.DestroyImmediate(instance->GetComponent<Poolable>()->Pool()->gameObject());
         return instance;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log outlives a case, so it is cleared for the count of 1 below to belong to this case
    // alone.
    Engine::Log::Clear();
    GameObject* instance = c.make(world, MakeTemplate("Burst"));
    Ref<GameObject> ref(instance);

    instance->GetComponent<Poolable>()->ReturnToPool();
    world.Frame(kFrame);

    EXPECT_EQ(LogCount("XXXXWarrning: Object added poolable component, but cannot pool Burst(Clone)"), 1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(JournalCount("Burst.recycle"), 0);
  }
}

TEST_F(PoolTest, DestroyedPoolIsReplacedOnTheNextRequest) {
  GameObject* burst = MakeTemplate("Burst");
  Assets::Clone(burst);
  Ref<GameObject> oldPool(PoolObjectOf("Burst"));
  // The template's pool is now gone, so the next Clone can't rely on the one it used before and
  // has to set up another under the same name.
  world.DestroyImmediate(oldPool.Get());

  GameObject* instance = Assets::Clone(burst);

  ASSERT_NE(instance, nullptr);
  EXPECT_FALSE(oldPool);
  ASSERT_NE(PoolObjectOf("Burst"), nullptr);
  EXPECT_EQ(instance->Parent(), PoolObjectOf("Burst"));
  EXPECT_NE(instance->GetComponent<Poolable>()->Pool(), nullptr);
}

TEST_F(PoolTest, DelayedDestroyNeverPools) {
  GameObject* burst = MakeTemplate("Burst");
  GameObject* instance = Assets::Clone(burst);
  auto* pool = instance->GetComponent<Poolable>()->Pool();
  Ref<GameObject> ref(instance);

  Assets::Destroy(instance, 0.5f);
  world.Frame(kFrame);
  EXPECT_TRUE(ref) << "still alive before the delay";
  // The delay of 0.5 s is 30 frames of 1/60 s. With the frame above, 41 frames pass, about 0.68 s,
  // so the delay is over with room to spare.
  for (int i = 0; i < 40; ++i) world.Frame(kFrame);

  EXPECT_FALSE(ref);
  EXPECT_EQ(JournalCount("Burst.recycle"), 0);
  // The pool itself is still alive here, so a count of 0 means that the instance was never handed
  // back to it.
  EXPECT_EQ(pool->AvailableCount(), 0u);
}

TEST_F(PoolTest, PoolsAndIdleInstancesSurviveSceneLoads) {
  world.RegisterScene("Next", [](World&) {});
  GameObject* burst = MakeTemplate("Burst");
  GameObject* instance = Assets::Clone(burst);
  // The returned instance sits under its pool object, which is under "ZPools", so it outlives the
  // scene only if that root does.
  Assets::Destroy(instance);
  Ref<GameObject> root(world.FindObject("ZPools"));
  Ref<GameObject> idle(instance);

  world.LoadScene("Next");
  world.Frame(kFrame);

  EXPECT_TRUE(root);
  EXPECT_TRUE(idle);
  EXPECT_EQ(Assets::Clone(burst), instance);
}

TEST_F(PoolTest, IdleInstanceLostWithItsSceneIsSkipped) {
  world.RegisterScene("Next", [](World&) {});
  // With dontReparent the returned instance stays under SceneHolder, so the scene load destroys it
  // while the pool still has an entry for it.
  GameObject* burst = MakeTemplate("Burst", /*dontReparent=*/true);
  GameObject* instance = Assets::Clone(burst);
  instance->SetParent(world.CreateObject("SceneHolder"));
  Assets::Destroy(instance);
  Ref<GameObject> lost(instance);

  world.LoadScene("Next");
  world.Frame(kFrame);
  ASSERT_FALSE(lost) << "it stayed under a scene object";

  GameObject* fresh = Assets::Clone(burst);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->ActiveInHierarchy());
  // No idle entry is left: the one for the lost instance has been dropped, and the fresh instance
  // is in use.
  EXPECT_EQ(fresh->GetComponent<Poolable>()->Pool()->AvailableCount(), 0u);
}

TEST_F(PoolTest, PoolsRootBelongsToTheTemplatesWorld) {
  GameObject* burst = MakeTemplate("Burst");
  // Made after the template, so that the current world and the template's world differ. The pool
  // must follow the template.
  World other;  // now the current world

  GameObject* instance = Assets::Clone(burst);

  EXPECT_EQ(&instance->GetWorld(), &world);
  EXPECT_NE(world.FindObject("ZPools"), nullptr);
  EXPECT_EQ(other.FindObject("ZPools"), nullptr);
}

TEST_F(PoolTest, CloneOfAComponentCopiesItsObjectAndReturnsTheMatchingComponent) {
  GameObject* pair = world.CreateTemplate("Pair");
  pair->AddComponent<Poolable>();
  pair->AddComponent<Counter>()->value = 1;
  auto* second = pair->AddComponent<Counter>();
  second->value = 2;

  // The second Counter is the one cloned because a lookup by type alone could return the first,
  // whose value is 1. The value 2 shows that the copy matches the component asked for.
  Counter* copy = Assets::Clone(second);

  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, second);
  EXPECT_EQ(copy->value, 2);
  EXPECT_NE(copy->gameObject(), pair);
  EXPECT_EQ(world.FindObject("ZPools"), nullptr) << "only a scene object goes through its pool";
}

}  // namespace
}  // namespace PoolTests

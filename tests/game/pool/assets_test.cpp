/*
 * Checks that a resource asked for by name is loaded once and then answered from a cache, and that
 * a name can be instantiated through its pool. The tests register loaders under a name and compare
 * the load count before and after a request to see whether it reached a loader or the cache.
 */
#include "tests/game/pool/pool_fixture.h"

namespace PoolTests {
namespace {

using Engine::Resources;
using ZPool::Assets;
using ZPool::Poolable;

class AssetsTest : public PoolFixture {
 protected:
  // The base constructor has already cleared Resources, so the loader registered here lasts for
  // the whole test.
  AssetsTest() {
    burst = MakeTemplate("Burst");
    Resources::Register("Burst", [](World& w) { return w.FindTemplate("Burst"); });
  }
  GameObject* burst = nullptr;
};

TEST_F(AssetsTest, TwoRequestsForOneNameLoadOnce) {
  EXPECT_EQ(Assets::GetAsset<GameObject>("Burst"), burst);
  EXPECT_EQ(Assets::GetAsset<GameObject>("Burst"), burst);
  EXPECT_EQ(Resources::LoadCount("Burst"), 1);
}

TEST_F(AssetsTest, MissingNameLoadsOnceAndStaysNothingUntilCleared) {
  EXPECT_EQ(Assets::GetAsset<GameObject>("Late"), nullptr);
  EXPECT_EQ(Assets::GetAsset<GameObject>("Late"), nullptr);
  EXPECT_EQ(Resources::LoadCount("Late"), 1);

  Resources::Register("Late", [](World& w) { return w.FindTemplate("Burst"); });
  EXPECT_EQ(Assets::GetAsset<GameObject>("Late"), nullptr) << "the failure is remembered";
  EXPECT_EQ(Resources::LoadCount("Late"), 1);

  // Clearing drops the remembered failure, so the loader registered above is reached at last and
  // the count goes from 1 to 2.
  Assets::ClearAllCacheAssets();
  EXPECT_EQ(Assets::GetAsset<GameObject>("Late"), burst);
  EXPECT_EQ(Resources::LoadCount("Late"), 2);
}

TEST_F(AssetsTest, ComponentTypeLoadsTheTemplatesComponent) {
  EXPECT_EQ(Assets::GetAsset<Poolable>("Burst"), burst->GetComponent<Poolable>());
}

TEST_F(AssetsTest, NameCachedAsOneTypeIsRefusedAsAnother) {
  ASSERT_EQ(Assets::GetAsset<GameObject>("Burst"), burst);

  // The refusal rests on the cached entry: the load count below stays at 1.
  EXPECT_EQ(Assets::GetAsset<Poolable>("Burst"), nullptr);
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Error, "'Burst'"));
  EXPECT_EQ(Resources::LoadCount("Burst"), 1);
}

TEST_F(AssetsTest, InstantiateClonesTheNamedResourceThroughItsPool) {
  GameObject* instance = Assets::Instantiate<GameObject>("Burst");

  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->Parent(), PoolObjectOf("Burst"));
  EXPECT_EQ(Assets::Instantiate<GameObject>("Missing"), nullptr);
}

}  // namespace
}  // namespace PoolTests

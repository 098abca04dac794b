/*
 * Gives each pool test a fresh world and a clean start for the log, the registered resources and
 * the asset cache, which are reached through static calls and so outlast a single test. Templates
 * made here report their spawns and recycles to one list, so a test can compare the whole order of
 * events at once.
 */
#pragma once
// A world with pooled templates whose listeners write to one journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/pool/assets.h"
#include "game/pool/object_pool.h"
#include "game/pool/pool_listener.h"
#include "game/pool/poolable.h"
#include "tests/support/log_lines.h"

namespace PoolTests {

using Engine::GameObject;
using Engine::Ref;
using Engine::World;

constexpr double kFrame = 1.0 / 60.0;

class Spark : public Engine::ComponentOf<Spark>, public ZPool::IPoolListener {
 public:
  // Not owned. Both listener calls use it without a check, so it must be set before the Spark
  // hears anything; AddSpark does that.
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  static constexpr auto SceneFields = Engine::Fields(&Spark::journal, &Spark::tag);
  void OnSpawn() override { journal->push_back(tag + ".spawn"); }
  void OnRecycle() override { journal->push_back(tag + ".recycle"); }
};

class Counter : public Engine::ComponentOf<Counter> {
 public:
  int value = 0;
  static constexpr auto SceneFields = Engine::Fields(&Counter::value);
};

class PoolFixture : public ::testing::Test {
 protected:
  PoolFixture() {
    Engine::Log::Clear();
    Engine::Resources::Clear();
    ZPool::Assets::ClearAllCacheAssets();
  }
  // This body runs before the members are destroyed, so the cache is emptied while the world and
  // its templates still exist.
  ~PoolFixture() override {
    Engine::Resources::Clear();
    ZPool::Assets::ClearAllCacheAssets();
  }

  // The template's name is also its Spark's tag, so "Burst" writes "Burst.spawn" and
  // "Burst.recycle".
  GameObject* MakeTemplate(const std::string& name, bool dontReparent = false) {
    GameObject* t = world.CreateTemplate(name);
    t->AddComponent<ZPool::Poolable>()->DontReparent = dontReparent;
    AddSpark(t, name);
    return t;
  }
  Spark* AddSpark(GameObject* object, const std::string& tag) {
    auto* spark = object->AddComponent<Spark>();
    spark->journal = &journal;
    spark->tag = tag;
    return spark;
  }
  // Null both when no pool was ever made in this world and when this template has none.
  GameObject* PoolObjectOf(const std::string& templateName) {
    GameObject* root = world.FindObject("ZPools");
    return root ? root->FindChild(templateName + " Pool") : nullptr;
  }
  long JournalCount(const std::string& line) const { return std::ranges::count(journal, line); }
  static long LogCount(const std::string& text) { return TestSupport::LogLinesSaying(text); }

  World world;
  std::vector<std::string> journal;
};

}  // namespace PoolTests

/*
 * Keeps loaders and request counts by name in one process-wide store, and runs the matching loader
 * against the current world on each load.
 */
#include "engine/core/resources.h"

#include <unordered_map>

#include "engine/core/world.h"

namespace Engine {
namespace {
struct Store {
  std::unordered_map<std::string, Resources::Loader> loaders;
  std::unordered_map<std::string, int> loadCounts;
  int totalLoads = 0;
};

// Built on first use, so registering during static initialisation works whatever the order of
// source files.
Store& TheStore() {
  static Store store;
  return store;
}
}  // namespace

void Resources::Register(const std::string& name, Loader loader) { TheStore().loaders[name] = std::move(loader); }

void Resources::Unregister(const std::string& name) { TheStore().loaders.erase(name); }

void Resources::Clear() { TheStore() = Store{}; }

Object* Resources::LoadObject(const std::string& name) {
  Store& store = TheStore();
  ++store.loadCounts[name];
  ++store.totalLoads;
  auto it = store.loaders.find(name);
  World* world = World::Current();
  // The counts above are already raised here. An empty loader is refused because calling an empty
  // std::function throws.
  if (it == store.loaders.end() || !it->second || !world) return nullptr;
  return it->second(*world);
}

int Resources::LoadCount(const std::string& name) {
  const Store& store = TheStore();
  auto it = store.loadCounts.find(name);
  return it == store.loadCounts.end() ? 0 : it->second;
}

int Resources::TotalLoadCount() { return TheStore().totalLoads; }

}  // namespace Engine
